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

    // This frame's state.
    bool GetKeyDown(KeyCode key) const { return Bit(_keysDown, key); }
    bool GetKey(KeyCode key) const { return Bit(_keysHeld, key); }
    bool GetKeyUp(KeyCode key) const { return Bit(_keysUp, key); }
    // Button 0 is the pointer; other buttons are never pressed.
    bool GetMouseButtonDown(int button) const { return button == 0 && _pointerWentDown; }
    bool GetMouseButton(int button) const { return button == 0 && _pointer.held; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _pointerWentUp; }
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
        bool whereItIs = false;  // release wherever the pointer is by then
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    struct TextEvent {
        std::string text;
    };
    using QueuedEvent = std::variant<PointerEvent, KeyEvent, TextEvent>;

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
    void Process();
    void Apply(const PointerEvent& event);
    void Apply(const KeyEvent& event);
    void Apply(const TextEvent& event);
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
