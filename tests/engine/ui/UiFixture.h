#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace engine

namespace uitest {

// A device with a 1000 x 800 screen, one root canvas and a driver.
class UiTest : public testing::Test {
public:
    UiTest() {
        engine::Screen::Of(device).SetSize(1000, 800);
        canvas = &engine::RectTransform::Create(device, "Canvas");
    }

    // Objects go before the derived fixtures' members that their listeners write to.
    void TearDown() override {
        for (engine::GameObject* root : device.RootObjects()) device.DestroyImmediate(root);
    }

    // A centred rectangle of the given size at an offset from its parent's centre.
    engine::RectTransform& Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size) {
        auto& rect = engine::RectTransform::Create(device, name, parent ? parent : &canvas->GetGameObject());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::ui::Image& AddImage(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size) {
        return Rect(name, parent, position, size).GetGameObject().AddComponent<engine::ui::Image>();
    }
    // A button with an image, counting its clicks.
    engine::ui::Button& AddButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, int& clicks) {
        engine::GameObject& object = AddImage(name, parent, position, size).GetGameObject();
        auto& button = object.AddComponent<engine::ui::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    engine::GameObject* Root() { return &canvas->GetGameObject(); }
    engine::ui::EventSystem& Events() { return engine::ui::EventSystem::Of(device); }

    engine::Device device;
    engine::Device::Scope scope{device};
    engine::ui::Driver driver{device};
    engine::RectTransform* canvas = nullptr;
};

}  // namespace uitest
