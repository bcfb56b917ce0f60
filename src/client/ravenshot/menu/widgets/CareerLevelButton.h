#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class CareerWindow;

// One stop of the career map: locked, open or finished with its stars, the path segment that
// grows toward it once per change of state, and a pulsing aura.
class CareerLevelButton : public engine::Behaviour {
public:
    enum class State : int { Locked = 0, Unlocked = 1, Finished = 2 };

    engine::Ref<CareerWindow> Window;
    engine::Ref<engine::ui::Text> FinishedLevelNumberText;
    engine::Ref<engine::ui::Text> UnlockedLevelNumberText;
    std::int32_t TaskID = 1;
    engine::Ref<engine::ui::Image> PathToThisTask;
    engine::Ref<engine::ui::Image> StarImage;
    std::array<engine::Ref<engine::GameObject>, 3> StateContainers;
    // Index: stars - 1.
    std::vector<std::shared_ptr<engine::Sprite>> StarsSprites;
    engine::Ref<engine::GameObject> Aura;
    std::vector<engine::Ref<engine::GameObject>> HardObjs;

    static std::string StarsKey(std::int32_t id) { return "career_lvl_" + std::to_string(id); }
    static std::string PrevStateKey(std::int32_t id) { return "prevLvlState_" + std::to_string(id); }
    static constexpr float PathFullLength = 2.5f;

    void ChooseThisLevel() {}

    State LevelState() const { return _levelState; }
    int Stars() const { return _stars; }

protected:
    void OnEnable() override;

private:
    void DetectState();
    void UpdateView();
    void GrowPath();

    State _levelState = State::Locked;
    int _stars = 0;
    bool _isHard = false;
};
