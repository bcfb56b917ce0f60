#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "kits/match3/Types.h"

// What a match-3 board needs of the game scene that holds it: the end-of-game check, the
// compliments, the popups and the booster mode. The game scene implements it; headless runs use
// a recording one.
class BoardScene : public engine::Behaviour {
public:
    // Ends the game when the own board's time is up; afterwards IsFinished holds.
    virtual void CheckEndGame() = 0;
    virtual bool IsFinished() const = 0;
    virtual void MarkGameStarted() = 0;
    virtual void ShowComplimentText(kit::match3::ComplimentType type) = 0;
    // Opens the popup at that resource path ("Popups/RegenLevelPopup").
    virtual void OpenPopup(std::string_view path) = 0;
    virtual void OpenWinPopup() = 0;
    virtual void DisableBoosterMode() = 0;
    // The board could not be built (its level is missing or broken): show the message in an
    // error popup and leave the game rather than play an empty board.
    virtual void ShowErrorAndLeave(const std::string& message) = 0;
};
