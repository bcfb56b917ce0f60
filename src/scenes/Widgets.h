#pragma once

// The widget kit of the scene builders, and how a builder is written.
//
// Where clicks are wired: in the window's Initiate, never in a builder. A builder adds no
// listener of any kind. It makes the window's objects with this kit, names each for what a player
// sees (tests and the demo reach them by path, "LoginWindow/LoginButton"), places it and hands it
// to the window's scene-data field (a Ref). The window's Initiate then connects every control it
// was given to its handler, so a window reads whole in its own file, is wired once however it was
// built, and behaves the same when a test makes its widgets by hand. A component that handles the
// button on its own object (a list row, a picker) routes that click in its own Initiate, which
// its window's Initiate calls; one that no manager initiates (the message box) does it as it wakes.
//
// The rest of the pattern:
// - One builder file per window or window family, named after it: scenes/LoginWindowBuilder.h
//   declares `LoginWindow& BuildLoginWindow(engine::Device&, engine::GameObject& parent)`.
// - A window is built inactive under its manager's object (`Widgets::Window`); the manager shows
//   it. Its builder opens an `engine::Device::AwakeBatch`, so that whatever it makes wakes with
//   its fields set, also when a test calls the builder outside a scene build.
// - Positions are offsets of a widget's centre from its parent's centre; sizes are in the
//   reference screen's units.
// - Texts and pictures let the pointer through; a panel that must stop it (a popup, the loading
//   popup) gets a `Shade`.
// - A scene's builder (scenes/<Name>Scene.cpp, registered in SceneRegistry.cpp) makes the canvas,
//   the window manager and the scene's own objects, and calls the windows' builders; children
//   made later lie over earlier ones.
// - A check that every button of the scene has exactly one click handler lives with the scene's
//   tests (tests/scenes/MenuSceneTest.cpp shows it).

#include <memory>
#include <string>
#include <string_view>

#include "client/ui/framework/Animatable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Color32.h"
#include "engine/ui/InputField.h"

namespace engine {
class Device;
class RectTransform;
class Sprite;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace scenes {

inline constexpr engine::Vec2 kFieldSize{480.0f, 64.0f};
inline constexpr engine::Vec2 kButtonSize{320.0f, 72.0f};
inline constexpr float kLabelFontSize = 28.0f;

// How a window shows and hides.
enum class WindowShow {
    // A short scale-in.
    ScaleIn,
    // At once (within a frame): the loading windows.
    Instant,
};

// A form's input with its status line and underline below it.
struct FieldRow {
    engine::ui::InputField* input = nullptr;
    engine::ui::Text* status = nullptr;
    engine::ui::Image* underline = nullptr;

    // Hands the three to a window's fields.
    void BindTo(engine::Ref<engine::ui::InputField>& inputField, engine::Ref<engine::ui::Text>& statusText,
                engine::Ref<engine::ui::Image>& underlineImage) const;
};

// Makes widgets on one device. Every widget is an object with a RectTransform under its parent.
class Widgets {
public:
    explicit Widgets(engine::Device& device) : _device(device) {}

    // A rectangle centred at position from its parent's centre.
    engine::RectTransform& Rect(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                                engine::Vec2 size);
    // A rectangle over the whole of its parent.
    engine::GameObject& Fill(const std::string& name, engine::GameObject& parent);
    // A root over the whole screen.
    engine::GameObject& Screen(const std::string& name);

    // A window over the whole of its manager's object, inactive until the manager shows it.
    template <class TWindow>
    TWindow& Window(const std::string& name, engine::GameObject& manager, WindowShow show = WindowShow::ScaleIn) {
        engine::GameObject& object = Fill(name, manager);
        AddShowAnimation(object, show);
        object.SetActive(false);
        return object.AddComponent<TWindow>();
    }

    // Text that the pointer passes through.
    engine::ui::Text& Label(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                            engine::Vec2 size, std::string_view text = {});
    // A picture that the pointer passes through.
    engine::ui::Image& Picture(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                               engine::Vec2 size);
    // An image over the whole of its parent that stops the pointer.
    engine::ui::Image& Shade(const std::string& name, engine::GameObject& parent, engine::Color color);

    // An input of kFieldSize with its text child "Text".
    engine::ui::InputField& Field(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                                  engine::ui::InputField::ContentType type);
    // The field, then "<name>Underbar" and "<name>Status" below it.
    FieldRow Row(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                 engine::ui::InputField::ContentType type);

    // A background image and its button; a label child "Label" when text is not empty.
    engine::ui::Button& Button(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                               std::string_view text, engine::Vec2 size = kButtonSize);
    engine::ui::Toggle& Toggle(const std::string& name, engine::GameObject& parent, engine::Vec2 position,
                               std::string_view text, bool on);

    // A panel over the whole of its parent that stops the pointer, hidden until opened.
    engine::GameObject& Popup(const std::string& name, engine::GameObject& parent);

private:
    static void AddShowAnimation(engine::GameObject& window, WindowShow show);

    engine::Device& _device;
};

// A square picture of one colour with a readable texture (one that can be encoded, as the chosen
// avatar is at sign-up).
std::shared_ptr<engine::Sprite> SolidSprite(const std::string& name, engine::Color32 color);

}  // namespace scenes
