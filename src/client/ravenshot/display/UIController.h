#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/hosting/GamesWinningStatus.h"
#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/Initializable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "engine/tween/Tween.h"
#include "realtime/Value.h"

class BarFiller;
class MatchResultWindow;

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The rifle match's display: the loading screen until both players are ready, the move banner,
// the move timer, whose controls are live, the after-shot word, the shoot control, the countdown
// while the connection is lost, and the end of the match (the finish banner, the final report's
// panel, the result window of the single-player modes). It decides nothing about the match; it
// shows what the match events carry. The scene must initialise it before the score controller:
// on MatchFinished its clean-up has to run before the result sequence is built.
class UIController : public Initializable {
public:
    // Scene data.
    engine::Ref<engine::GameObject> LoadingScreen;
    engine::Ref<engine::GameObject> DcCanvas;
    engine::Ref<engine::ui::Text> DcText;
    engine::Ref<engine::ui::Text> LoadingScreenText;
    engine::Ref<engine::GameObject> GameEndMessage;
    engine::Ref<engine::ui::Text> GameEndText;
    engine::Ref<engine::ui::Text> GameEndScoreValue;
    engine::Ref<engine::GameObject> MultiplayerHUD;
    engine::Ref<engine::GameObject> PracticeHUD;
    engine::Ref<engine::GameObject> TutorialHUD;
    engine::Ref<engine::GameObject> LocalPlayerInfo;
    engine::Ref<engine::GameObject> EnemyPlayerInfo;
    engine::Ref<engine::ui::Text> DistanceText;
    engine::Ref<engine::ui::Text> LocalPlayerName;
    engine::Ref<engine::ui::Text> EnemyPlayerName;
    engine::Ref<engine::ui::Image> LocalAvatar;
    engine::Ref<engine::ui::Image> EnemyAvatar;
    engine::Ref<engine::GameObject> DecisiveShotMessage;
    engine::Ref<engine::GameObject> EnemyLeftContainer;
    engine::Ref<engine::ui::Text> EnemyLeftText;
    engine::Ref<engine::ui::Text> WeaponName;
    engine::Ref<engine::GameObject> OfferPopup;
    std::int32_t BonusShots = 2;
    std::int32_t BonusTime = 2;
    engine::Ref<engine::GameObject> PauseDialog;
    engine::Ref<engine::GameObject> InGameUIContainer;
    engine::Ref<engine::GameObject> MessageContainer;
    engine::Ref<engine::GameObject> DivergenceMessageContainer;
    engine::Ref<engine::ui::Text> DivergenceValueText;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Text> MessageMoveNumber;
    engine::Ref<engine::GameObject> ShootOffIcon;
    // [0] the local player's, [1] the other player's.
    std::array<engine::Color, 2> PlayerColors{engine::Color::White(), engine::Color::White()};
    engine::Ref<engine::ui::Text> AfterShotMessage;
    engine::Ref<engine::ui::Text> AfterShotScoreValue;
    engine::Ref<engine::GameObject> CircleForValue;
    engine::Ref<engine::GameObject> Blackout;
    engine::Ref<engine::ui::Image> WinLostBackground;
    engine::Ref<engine::ui::Image> WinLostTextImage;
    // [0] won, [1] lost.
    std::array<std::shared_ptr<engine::Sprite>, 2> WinLostBackgrounds;
    std::array<std::shared_ptr<engine::Sprite>, 2> WinLostTextSprites;
    // Each with a CanvasGroup, and maybe a Canvas of its own.
    std::vector<engine::Ref<engine::GameObject>> Controls;
    std::vector<engine::Ref<engine::GameObject>> BothPlayersUI;
    engine::Ref<engine::ui::Text> TimerText;
    engine::Ref<BarFiller> TimerFiller;
    engine::Ref<engine::ui::Image> TimerBackground;
    // [0] bar fill, [1] bar background.
    std::array<engine::Color, 2> LocalTimerColors{engine::Color::White(), engine::Color::White()};
    std::array<engine::Color, 2> EnemyTimerColors{engine::Color::White(), engine::Color::White()};
    engine::Ref<MatchResultWindow> ResultWindow;
    // The object that carries the match scene's RavenshotGameSceneManager.
    engine::Ref<engine::GameObject> GameSceneManager;
    // The controls the display answers; wired as it initialises.
    engine::Ref<engine::ui::Button> ShootButton;
    engine::Ref<engine::ui::Button> PauseButton;
    engine::Ref<engine::ui::Button> ResumeButton;
    engine::Ref<engine::ui::Button> ExitButton;

    // Seconds a countdown that raised MatchFinished waits for the master's before it ends the match
    // on this device alone (a client that may not send it, or one cut off from the room).
    static constexpr double LocalEndGraceSeconds = 5.0;
    // How often a final report without a verdict is sent again.
    static constexpr int VerdictRetries = 5;
    static constexpr double VerdictRetrySeconds = 3.0;

    static UIController* Instance();

    engine::Task Init(std::any data) override;

    void InitHUD(ModeType currentMode);
    void OnBothPlayersReady();
    void OnOfflinePlayerReady();
    void ShowBeforeMoveUI(std::int32_t id);
    void ShowMessage(int numberToShow, const std::string& text, float divergence, bool local,
                     std::function<void()> onComplete);
    void StartTimerUpdate();
    void ControlPlayerUI(const realtime::Value& args);
    void ControlTutorHUD(bool show);
    void OnShot(const realtime::Value& args);
    void ShowAfterShotMessage(const realtime::Value& args);
    std::string GetMessageForScore(float score) const;
    void OnDisconnected(const realtime::Value& args);
    void OnPlayerDisconnected(const realtime::Value& args);
    void OnConnected();

    // The end of the match.
    void OnGameFinished(const realtime::Value& args);
    void ShowGameResults(const realtime::Value& args);
    void ShowFinishMessage(bool win);
    void EndVSCompGame();
    void ControlCareerOfferPopup(bool enable);
    void ControlCareerOfferPopup(bool enable, const realtime::Value& args);
    void ContinueCareerGame();
    void OnCareerWatchAdForContinuation() {}

    // Controls.
    void OnClickDispatch(const std::string& eventToDispatch);
    void OnPauseButton(bool turnOn);
    void OnClickSound();
    void OnExitButton();

    static std::string CreateColoredString(const std::string& source, const std::vector<engine::Color>& colors);
    // The verdict line of the final panel for a platform status.
    static std::string VerdictText(GamesWinningStatus status);
    // The score the final panel shows; the same as the final report sends.
    static long long FinalScore(float currentScore, float localDecisive, float otherDecisive);

    bool BothPlayersReady() const { return _bothPlayersReady; }
    bool CountdownRunning() const { return _waitForConnectionRoutine.Running(); }
    bool CountdownStored() const { return _countdownStored; }
    bool TimerRunning() const { return _timerRoutine.Running(); }
    bool FinishBannerShown() const { return _finishShown; }
    int VerdictRequests() const { return _verdictRequests; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Tutorial() const;
    bool IsLocalMove(std::int32_t playerId) const;
    void ShowDecisiveShotMessage(std::function<void()> onComplete);
    void SetControl(engine::GameObject& object, int sortingOrder, bool visible);
    void StopDisplayTasks();
    void StopCountdown();
    void KillOwnTweens();
    engine::tween::Tween& Keep(engine::tween::Tween tween);
    void StartCountdown(double seconds, const std::string& text);
    void FinishForm(bool won);
    void ShowEnemyLeftBanner();
    bool OtherPlayerLeft() const;
    void RequestVerdict();
    void OnVerdict(GamesWinningStatus status);
    engine::Task StartingAnimation();
    engine::Task TimerUpdate(float roundTime);
    engine::Task WaitForConnection(double time, std::string text);
    engine::Task RetryVerdict();

    std::vector<std::pair<float, std::string>> _afterShotMessages;
    bool _bothPlayersReady = false;
    engine::TaskHandle _startRoutine;
    engine::TaskHandle _timerRoutine;
    engine::TaskHandle _waitForConnectionRoutine;
    engine::TaskHandle _verdictRoutine;
    // A countdown was started and has not been cleared by a reconnection or the match's end.
    bool _countdownStored = false;
    std::vector<engine::tween::Tween> _tweens;
    realtime::Value _careerArgs;
    bool _resultsShown = false;
    bool _finishShown = false;
    int _verdictRequests = 0;
};
