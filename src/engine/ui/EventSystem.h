#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Vec2.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Device;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Selectable;

// The device's input and its routing to the interface, one per device (made on first use).
//
// Input is simulated: PointerDown, KeyDown, TypeText and the others queue what a person did; it
// takes effect at the start of the next frame (the frame's pick-up phase), in the order given, so
// GetKeyDown and GetMouseButtonDown are true for exactly that one frame.
//
// Routing: the pointer hits the topmost raycast target under it: an active, enabled graphic
// marked as a raycast target, or a widget that has no graphic of its own. Topmost is drawn last:
// root canvases by sorting order, then hierarchy order, children over their parents. A canvas
// group that does not block raycasts takes its subtree out. Each event goes to the first handler
// from the hit up through its parents (see PointerHandlers.h); a widget that is not interactable
// takes the event and does nothing with it, so it does not pass to what lies below.
class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;
    // The axis of the mouse wheel: this frame's turn (positive away from the user), 0 without one.
    static constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";
    // Mouse buttons: 0 is the pointer (left), 1 the right button, 2 the middle one.
    static constexpr int kMouseButtonCount = 3;

    explicit EventSystem(Device& device);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Current();
    static EventSystem& Of(Device& device);
    // Null when the device has not made one yet.
    static EventSystem* Find(Device& device);

    // Queued for the next frame.
    void PointerDown(Vec2 position);
    void PointerMove(Vec2 position);
    void PointerUp();
    void PointerUp(Vec2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void TypeText(std::string_view utf8);
    // Down in the next frame, up in the one after.
    void TapKey(KeyCode key);
    void Click(Vec2 position);
    // Virtual axes (an on-screen stick writes these); clamped to -1..1, at once.
    void SetAxis(std::string_view name, float value);
    // A turn of the mouse wheel, read through kScrollWheelAxis in the next frame (turns queued for
    // one frame add up; non-finite ones are dropped).
    void Scroll(float delta);
    // Mouse buttons for tools that read them (GetMouseButtonDown and the others). Button 0 is the
    // pointer: it presses or releases where the pointer is. Other numbers are ignored (logged).
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    // Down in the next frame, up in the one after.
    void TapMouseButton(int button);

    // This frame's state.
    bool GetKeyDown(KeyCode key) const { return Bit(_keysDown, key); }
    bool GetKey(KeyCode key) const { return Bit(_keysHeld, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(_keysUp, key); }
    // Button 0 is the pointer.
    bool GetMouseButtonDown(int button) const {
        return button == 0 ? _pointerWentDown : ButtonBit(_buttonsDown, button);
    }
    bool GetMouseButton(int button) const { return button == 0 ? _pointer.held : ButtonBit(_buttonsHeld, button); }
    bool GetMouseButtonUp(int button) const { return button == 0 ? _pointerWentUp : ButtonBit(_buttonsUp, button); }
    Vec2 MousePosition() const { return _pointer.position; }
    // 0 for an axis nobody has set; an unknown name other than "Horizontal" and "Vertical" is
    // logged once.
    float GetAxis(std::string_view name) const;
    // The characters typed this frame (UTF-8).
    const std::string& InputString() const { return _inputString; }
    bool Dragging() const { return _pointer.dragging; }

    // The topmost raycast target under a screen point; null when none.
    GameObject* Raycast(Vec2 screenPoint) const;

    Selectable* Selected() const { return _selected.Get(); }
    void SetSelected(Selectable* selectable);

    // The object whose click handler took the last click, and the frame it did.
    GameObject* LastClicked() const { return _lastClicked.Get(); }
    std::int64_t LastClickFrame() const { return _lastClickFrame; }

private:
    struct PointerEvent {
        enum class Kind { Down, Move, Up } kind;
        Vec2 position;
        bool whereItIs = false;  // press or release wherever the pointer is by then
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    struct ButtonEvent {
        int button;
        bool down;
    };
    using QueuedEvent = std::variant<PointerEvent, KeyEvent, TextEvent, ButtonEvent>;

    struct Pointer {
        bool held = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 position;
        Vec2 pressPosition;
        Ref<GameObject> pressed;
        Ref<GameObject> downTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
    };

    static bool Bit(const std::array<bool, kKeyCodeCount>& bits, KeyCode key);
    static bool ButtonBit(const std::array<bool, kMouseButtonCount>& bits, int button) {
        return button > 0 && button < kMouseButtonCount && bits[static_cast<std::size_t>(button)];
    }
    bool CheckButton(int button) const;
    void Process();
    void Apply(const PointerEvent& event);
    void Apply(const KeyEvent& event);
    void Apply(const TextEvent& event);
    void Apply(const ButtonEvent& event);
    void HandleDown(Vec2 position);
    void HandleMove(Vec2 position);
    void HandleUp(Vec2 position);
    PointerEventData MakeData(GameObject* current) const;
    // Runs a handler, logging what it throws so that routing goes on.
    template <class F>
    void Dispatch(const char* what, F&& call);

    Device& _device;
    Subscription _hook;
    std::vector<QueuedEvent> _next;
    std::vector<QueuedEvent> _afterNext;
    std::array<bool, kKeyCodeCount> _keysHeld{};
    std::array<bool, kKeyCodeCount> _keysDown{};
    std::array<bool, kKeyCodeCount> _keysUp{};
    std::array<bool, kMouseButtonCount> _buttonsHeld{};
    std::array<bool, kMouseButtonCount> _buttonsDown{};
    std::array<bool, kMouseButtonCount> _buttonsUp{};
    float _scroll = 0.0f;
    float _scrollNext = 0.0f;
    bool _pointerWentDown = false;
    bool _pointerWentUp = false;
    Pointer _pointer;
    std::string _inputString;
    std::map<std::string, float, std::less<>> _axes;
    mutable std::set<std::string, std::less<>> _unknownAxes;
    Ref<Selectable> _selected;
    Ref<GameObject> _lastClicked;
    std::int64_t _lastClickFrame = -1;
};

}  // namespace engine::ui
