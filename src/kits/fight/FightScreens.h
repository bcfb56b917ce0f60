#pragma once

namespace kit::fight {

class FightKit;

// The kit's menu screens. A game replaces one by deriving from it; the kit calls OnShow whenever
// it shows that screen.
class FightScreen {
public:
    virtual ~FightScreen() = default;
    virtual void OnShow(FightKit& /*kit*/) {}
    bool visible = false;
};

class IntroScreen : public FightScreen {};
class MainMenuScreen : public FightScreen {};
class VersusModeAfterBattleScreen : public FightScreen {};

}  // namespace kit::fight
