#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/brixel/BoardScene.h"
#include "client/hosting/GamesWinningStatus.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "kits/match3/Level.h"
#include "kits/match3/PopupStack.h"
#include "kits/match3/Types.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class GameBoard;

// The match-3 game scene for several players: feeds the pointer to the local board (moves or a
// booster), ends the local game when its clock has run out, waits for the platform's verdict and
// shows the result, and opens the popups the board asks for. Popups are objects of the scene,
// found by their resource path; the newest open one lies on top.
class GameScene : public BoardScene {
public:
    using PopupHandler = std::function<void(engine::GameObject&)>;

    static constexpr const char* kWaitingPopup = "Popups/WaitingForOthersPopup";
    static constexpr const char* kTimesUpPopup = "Popups/TimesUpPopup";
    static constexpr const char* kTimesUpPopupMobile = "Popups/TimesUpPopupMobile";
    static constexpr const char* kSettingsPopup = "Popups/InGameSettingsPopup";
    static constexpr const char* kExitPopup = "Popups/ExitGamePopup";
    static constexpr const char* kWinPopup = "Popups/WinPopup";
    static constexpr const char* kLosePopup = "Popups/LosePopup";
    static constexpr const char* kErrorPopup = "Popups/ErrorPopup";
    static constexpr double kWaitingSeconds = 0.75;

    engine::Ref<GameBoard> gameBoard;
    kit::match3::Level level;
    engine::Ref<engine::GameObject> ingameBoosterPanel;
    engine::Ref<engine::ui::Text> ingameBoosterText;
    engine::Ref<engine::ui::Text> complimentText;
    engine::Ref<engine::ui::Button> pauseButton;
    engine::Ref<engine::ui::Button> quitButton;
    // The error popup's message.
    engine::Ref<engine::ui::Text> errorText;
    // Popup objects by resource path, built inactive.
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> popupObjects;

    bool gameStarted = false;
    bool gameFinished = false;
    bool boosterMode = false;
    std::optional<kit::match3::BoosterType> currentBoosterButton;
    int ingameBoosterBgTweenId = 0;
    float boosterOverlayOpacity = 0.0f;
    bool boosterOverlayBlocks = false;
    std::vector<kit::match3::ComplimentType> compliments;
    std::vector<std::string> errors;
    // Popups asked for that the scene has no object for: shown as passing notices.
    std::vector<std::string> notices;
    // The stars the last win popup showed.
    int shownStars = -1;

    // BoardScene.
    void CheckEndGame() override;
    bool IsFinished() const override { return gameFinished; }
    void MarkGameStarted() override { gameStarted = true; }
    void ShowComplimentText(kit::match3::ComplimentType type) override;
    void OpenPopup(std::string_view path) override { OpenPopup(path, nullptr); }
    void OpenWinPopup() override;
    void DisableBoosterMode() override;
    void ShowErrorAndLeave(const std::string& message) override;

    // Opens the popup at that path over the others; handler receives its object once open.
    void OpenPopup(std::string_view path, const PopupHandler& handler);
    bool CloseTopPopup();
    const kit::match3::PopupStack& Popups() const { return _popups; }
    // The result popup; index 0 is the local player. The verdict, when the platform gave one,
    // overrides the one the scores would give.
    void OpenWinLose(const std::vector<int>& scores, const std::vector<std::string>& names,
                     std::optional<GamesWinningStatus> verdict = std::nullopt);
    void EndGame();
    void StartGame();
    void Continue();
    void RestartGame();
    void QuitGame() {}
    void OnPauseButtonPressed();
    void OnQuitButtonPressed();
    void EnableBoosterMode(kit::match3::BoosterType type);
    void OpenLosePopup();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task OpenNoMovesOrTimePopupAsync();
    engine::Task LeaveAfterError();
    void SetOverlayOpacity(float value);
    // The goal lines of the local board's display, for the win and lose popups.
    std::vector<std::string> Goals() const;

    kit::match3::PopupStack _popups;
    bool _leavingAfterError = false;
};
