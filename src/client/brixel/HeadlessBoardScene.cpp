/*
 * Takes the game scene's place without popup objects or tweens: the hooks count or record what
 * they are told, and Update steers the pointer to booster or move.
 */
#include "client/brixel/HeadlessBoardScene.h"

#include "client/brixel/GameBoard.h"

void HeadlessBoardScene::CheckEndGame() {
    GameBoard* own = board.Get();
    // Before the start a limit of 0, the board's initial value, must not count as time run out.
    if (gameStarted && own && own->isLocal && own->currentLimit <= 0) finished = true;
}

void HeadlessBoardScene::ShowErrorAndLeave(const std::string& message) {
    errors.push_back(message);
    popups.Open("Popups/ErrorPopup");
}

void HeadlessBoardScene::EnableBoosterMode(kit::match3::BoosterType type) {
    boosterMode = type;
    if (GameBoard* own = board.Get()) own->OnBoosterModeEnabled();
}

void HeadlessBoardScene::DisableBoosterMode() {
    ++boosterModeEnds;
    boosterMode.reset();
    if (GameBoard* own = board.Get()) own->OnBoosterModeDisabled();
}

void HeadlessBoardScene::Update() {
    GameBoard* own = board.Get();
    // Unlike in the game scene, open popups do not hold the input here.
    if (!own || !gameStarted || finished) return;
    if (boosterMode) {
        if (!own->boosterBar) return;
        kit::match3::BuyBoosterButton& button = own->boosterBar->Button(*boosterMode);
        if (*boosterMode == kit::match3::BoosterType::Switch) {
            own->HandleSwitchBoosterInput(button);
        } else {
            own->HandleBoosterInput(button);
        }
        return;
    }
    own->HandleInput();
}
