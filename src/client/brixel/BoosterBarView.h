#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "kits/match3/Types.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class GameBoard;
class GameScene;

// The booster bar under the local board as the player sees it: one button per booster kind, in
// the kinds' order, each showing the stored count of the board's bar. A press starts booster mode
// in the scene; a booster the level does not offer cannot be pressed.
class BoosterBarView : public engine::Behaviour {
public:
    static constexpr std::size_t kKinds = 4;

    engine::Ref<GameScene> scene;
    engine::Ref<GameBoard> board;
    std::array<engine::Ref<engine::ui::Button>, kKinds> buttons;
    std::array<engine::Ref<engine::ui::Text>, kKinds> amounts;

    void OnBoosterButtonPressed(kit::match3::BoosterType type);

protected:
    void Start() override;
    void Update() override;
};
