#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/brixel/BoardScene.h"
#include "engine/Ref.h"
#include "kits/match3/PopupStack.h"

class GameBoard;

// The board's scene hooks for headless runs: it records what the board asked of its scene, and
// ends the game once the own board's time is up.
class HeadlessBoardScene : public BoardScene {
public:
    engine::Ref<GameBoard> board;
    bool gameStarted = false;
    bool finished = false;
    int boosterModeEnds = 0;
    int winPopups = 0;
    std::vector<kit::match3::ComplimentType> compliments;
    std::vector<std::string> errors;
    kit::match3::PopupStack popups;
    // The booster being placed: the pointer then goes to the booster handlers instead of the
    // board's input, until the board ends booster mode.
    std::optional<kit::match3::BoosterType> boosterMode;

    void EnableBoosterMode(kit::match3::BoosterType type);

    void CheckEndGame() override;
    bool IsFinished() const override { return finished; }
    void MarkGameStarted() override { gameStarted = true; }
    void ShowComplimentText(kit::match3::ComplimentType type) override { compliments.push_back(type); }
    void OpenPopup(std::string_view path) override { popups.Open(path); }
    void OpenWinPopup() override { ++winPopups; }
    void DisableBoosterMode() override;
    void ShowErrorAndLeave(const std::string& message) override;

protected:
    // Feeds the pointer to the own board each frame while the game runs, as the game scene does.
    void Update() override;
};
