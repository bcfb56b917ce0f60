#pragma once

#include "kits/fight/FightKit.h"
#include "kits/fight/FightScreens.h"

// The kit's menus never stay on screen: the match manager starts the battle itself.
class VelmoraIntroScreen : public kit::fight::IntroScreen {
public:
    void OnShow(kit::fight::FightKit& kit) override {
        kit.GoToMainMenu();
        kit.HideCurrentScreen();
    }
};

class VelmoraMainMenuScreen : public kit::fight::MainMenuScreen {
public:
    void OnShow(kit::fight::FightKit& kit) override { kit.HideCurrentScreen(); }
};

class VelmoraVersusModeAfterBattleScreen : public kit::fight::VersusModeAfterBattleScreen {};
