#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "engine/Vec3.h"
#include "kits/bubble/Ball.h"
#include "kits/bubble/BoardHooks.h"
#include "kits/bubble/BubbleGameController.h"
#include "kits/bubble/ItemColor.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Random;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class PlayerIndicator;
class PlayerInput;

// One player's board in the bubble-shooter game scene, on the kit's board: its clock, its two
// launcher balls, its score, the local player's launches told to the board synchronisation, the
// other players' actions replayed, the stuck check, pause while its player is away, and the
// waiting and result panels. Kit positions are board-relative; the board's object stands at the
// board's world position.
class PlayerObject : public engine::Behaviour, public kit::bubble::BoardHooks {
public:
    static constexpr int kDefaultGameTime = 180;
    static constexpr double kStuckSeconds = 5.0;
    // The stored preference that mutes the launch sound: 1 (or not stored) plays it.
    static constexpr const char* kVolumeKey = "volume";

    PlayerObject();
    ~PlayerObject() override;

    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Image> playerImage;
    std::vector<engine::Ref<engine::ui::Text>> scoreTexts;
    engine::Ref<engine::ui::Text> timeText;
    bool isLocal = false;
    int id = 0;
    std::unique_ptr<kit::bubble::BubbleGameController> main;
    kit::bubble::BubbleGridBuilder* gridBuilder = nullptr;
    // The container of the board's ball bodies.
    engine::Ref<engine::GameObject> balls;
    std::shared_ptr<kit::bubble::Ball> launchingBall;
    std::shared_ptr<kit::bubble::Ball> basketBall;
    int gameTime = kDefaultGameTime;
    bool gameStarted = false;
    bool boardIdle = false;
    engine::Ref<engine::GameObject> waitForOthersPanel, winPanel, losePanel, tiePanel, disconnectionPanel;
    std::function<void()> OnThrow;
    // The swap control of the board ("Change"): swaps the launcher ball and the next ball.
    engine::Ref<engine::ui::Button> changeControl;
    engine::Ref<PlayerIndicator> indicator;
    engine::Ref<PlayerInput> input;
    // Where the local board's launch sound plays, and the sound.
    engine::Ref<engine::AudioSource> launchSource;
    std::shared_ptr<engine::AudioClip> launchClip;
    kit::bubble::ItemColor expectedBasketColor = kit::bubble::ItemColor::random;
    kit::bubble::ItemColor expectedLauncherColor = kit::bubble::ItemColor::random;
    bool stuckChecking = false;

    // Starts the board: level 4 of the kit, the two start balls, the clock, the player's name.
    void StartGame(int level, bool fromBoardText);

    int Score() const { return _score; }
    // Stored only while the board has time left, so the final score freezes with the clock.
    void Score(int value);
    // The platform's final score, whatever the clock says.
    void SetFinalScore(int value);
    // Whole seconds left.
    int Time() const;
    // The clock continues from that many seconds left (0 ends it at its next tick).
    void Time(int seconds);
    // The kit's score hook: counts the shown score up to the new one.
    void SetScore(int score) override;

    // The local launch, after the input has started the kit's flight along the world path.
    void LaunchBall(const std::vector<engine::Vec3>& worldPath, kit::bubble::Square& target);
    void SwitchBall();
    void CreateBasketBallRemote(kit::bubble::ItemColor color, engine::Vec3 relativePosition);
    void LaunchBallRecieve(const std::vector<engine::Vec3>& relativePath, int column, int row);
    void ConnectBallRecieve(int row, int column, int score, int time);
    // Installs a board state; false (logged, the board as it was) when the text does not read.
    bool ResetLevelFromJson(const std::string& boardText, kit::bubble::ItemColor basket,
                            kit::bubble::ItemColor launcher, int score, int time);
    std::string GetJsonFromLevel() const;
    int GetHashFromBoard() const;
    bool isBoardIdle();
    void Disconnect();
    void Reconnect();
    // 0 win, 1 lose, 2 tie.
    void OpenWinLose(int result);
    void CheckEndGame();
    void StopWaitingForBoard();
    void RestartStuckCheck();

    kit::bubble::GameStatus Status() const;
    engine::Vec3 BoardPosition() const;
    static bool Exists(const std::shared_ptr<kit::bubble::Ball>& ball) { return ball && ball->Exists(); }
    // Brings the ball bodies in line with the grid.
    void SyncBodies();
    // The last text the clock showed.
    std::string ClockText() const;

    // kit::bubble::BoardHooks
    bool IsLocalBoard() const override { return isLocal; }
    void ConsumeSeed() override;
    kit::bubble::ItemColor ExpectedBasketColor() const override { return expectedBasketColor; }
    kit::bubble::ItemColor ExpectedLauncherColor() const override { return expectedLauncherColor; }
    void CreateBasketBall(const std::shared_ptr<kit::bubble::Ball>& ball, engine::Vec2 position,
                          bool transmit) override;
    void ConnectBall(int row, int col) override;
    std::string LevelText(int level) override;
    void LaunchSound() override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Task CountTime();
    engine::Task RaiseScore(int to);
    engine::Task CheckBoardStuck();
    double Now() const;
    void ShowScore(int value);
    void AimAtLauncher();
    void PlaceBalls();
    static void Show(const engine::Ref<engine::GameObject>& panel, bool shown);
    static bool Shown(const engine::Ref<engine::GameObject>& panel);

    int _score = 0;
    double _startTime = 0.0;
    double _timeLeft = 0.0;
    bool _clockEnded = false;
    engine::TaskHandle _timeCounter;
    engine::TaskHandle _boardStuckRoutine;
    engine::TaskHandle _scoreRoutine;
    engine::Random* _random = nullptr;
    std::vector<engine::GameObject*> _bodies;  // by cell index, made on first use
    std::uint64_t _bodiesVersion = 0;
};
