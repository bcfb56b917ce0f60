/*
 * Queues simulated input and, once a frame, applies it to the key, button and pointer state and
 * routes it to interface handlers. The public calls append to two queues, one for the next frame
 * and one for the frame after; Process, hooked after the clock phase, clears the one-frame flags
 * and applies the due events in order. A press raycasts for the object under the pointer and
 * stores its click and drag targets in _pointer, which later moves and the release depend on.
 * Handlers run through Dispatch, so one that throws does not stop the routing.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Maths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// A component that is not a Behaviour has no enabled flag to read, so only its object's activity
// and the pending destruction count.
bool IsLive(const Component& component) {
    auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return (!behaviour || behaviour->Enabled()) && component.GetGameObject().ActiveInHierarchy() &&
           !component.IsPendingDestroy();
}

// The cast goes from Component across to a handler interface, so a component takes part simply by
// also deriving from H.
template <class H>
bool HasLiveHandler(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (dynamic_cast<H*>(c.get()) && IsLive(*c)) return true;
    }
    return false;
}

// The first object, from the given one up through its parents, with a live H.
template <class H>
GameObject* FindTarget(GameObject* from) {
    // The search ends at the nearest object with a handler, so parents further up do not get the
    // event as well. A null start gives null.
    for (GameObject* o = from; o; o = o->Parent()) {
        if (HasLiveHandler<H>(*o)) return o;
    }
    return nullptr;
}

// The live H components of the object (a list: a handler may add or remove components).
template <class H>
std::vector<H*> HandlersOf(GameObject* object) {
    std::vector<H*> found;
    // A null or inactive object gives an empty list, so callers can pass a target that has gone
    // since the press without checking it.
    if (!object || !object->ActiveInHierarchy()) return found;
    for (const auto& c : object->Components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h && IsLive(*c)) found.push_back(h);
    }
    return found;
}

bool IsHitTarget(const GameObject& object) {
    if (!RectTransform::Of(object)) return false;
    // When there is a graphic it alone decides: a button whose graphic is not a raycast target is
    // not hit, even though it handles clicks.
    if (const Graphic* graphic = object.GetComponent<Graphic>()) return graphic->IsRaycastTarget();
    for (const auto& c : object.Components()) {
        Component* component = c.get();
        bool handles = dynamic_cast<Selectable*>(component) || dynamic_cast<IPointerClickHandler*>(component) ||
                       dynamic_cast<IPointerDownHandler*>(component) || dynamic_cast<IDragHandler*>(component);
        if (handles && IsLive(*component)) return true;
    }
    return false;
}

// Visits the tree in drawing order and overwrites top at each hit, so the last hit wins: a child
// over its parent, a later sibling over an earlier one. An inactive object ends the descent, but
// one that merely misses the point does not, since its children may reach outside its rectangle.
void FindTopmost(GameObject& object, Vec2 point, GameObject*& top) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    if (IsHitTarget(object) && RectTransform::Of(object)->ContainsScreenPoint(point) &&
        CanvasGroup::AllowsRaycasts(object)) {
        top = &object;
    }
    for (GameObject* child : object.Children()) FindTopmost(*child, point, top);
}

Selectable* FindSelectable(GameObject* from) {
    std::vector<Selectable*> found = HandlersOf<Selectable>(FindTarget<Selectable>(from));
    // A selectable that is not interactable gives null rather than passing the search on to its
    // parents, so pressing it clears the selection.
    return !found.empty() && found.front()->IsInteractable() ? found.front() : nullptr;
}

// Being selected is not enough; the field must also report focus before keys or text go to it. A
// null selection gives null.
InputField* FocusedField(Selectable* selected) {
    auto* field = dynamic_cast<InputField*>(selected);
    return field && field->IsFocused() ? field : nullptr;
}

}  // namespace

EventSystem::EventSystem(Device& device) : _device(device) {
    // The hook captures this, which relies on the object staying where it is; the header deletes
    // copying.
    _hook = device.AddFrameHook(FramePhase::AfterClock, [this] { Process(); });
}

EventSystem& EventSystem::Current() { return DeviceLocal<EventSystem>::Get(); }
EventSystem& EventSystem::Of(Device& device) { return DeviceLocal<EventSystem>::Get(device); }
EventSystem* EventSystem::Find(Device& device) { return DeviceLocal<EventSystem>::Find(device); }

// All kinds of event share one queue, so a press queued between two pieces of text is also applied
// between them.
void EventSystem::PointerDown(Vec2 position) { _next.emplace_back(PointerEvent{PointerEvent::Kind::Down, position}); }
void EventSystem::PointerMove(Vec2 position) { _next.emplace_back(PointerEvent{PointerEvent::Kind::Move, position}); }
// The empty position is a filler that the flag tells Apply to ignore. A move to (5, 5) followed by
// this call in the same frame releases at (5, 5).
void EventSystem::PointerUp() { _next.emplace_back(PointerEvent{PointerEvent::Kind::Up, Vec2{}, true}); }
void EventSystem::PointerUp(Vec2 position) { _next.emplace_back(PointerEvent{PointerEvent::Kind::Up, position}); }
void EventSystem::KeyDown(KeyCode key) { _next.emplace_back(KeyEvent{key, true}); }
void EventSystem::KeyUp(KeyCode key) { _next.emplace_back(KeyEvent{key, false}); }
void EventSystem::TypeText(std::string_view utf8) { _next.emplace_back(TextEvent{std::string(utf8)}); }

void EventSystem::TapKey(KeyCode key) {
    KeyDown(key);
    // The release goes into the second queue, so the key reads as held for one whole frame.
    _afterNext.emplace_back(KeyEvent{key, false});
}

void EventSystem::Click(Vec2 position) {
    PointerDown(position);
    _afterNext.emplace_back(PointerEvent{PointerEvent::Kind::Up, position});
}

void EventSystem::SetAxis(std::string_view name, float value) {
    // NaN cannot be ordered against the limits, so it is turned into 0 first; 1.7 is stored as 1.
    float clamped = std::isnan(value) ? 0.0f : Clamp(value, -1.0f, 1.0f);
    auto it = _axes.find(name);
    if (it == _axes.end()) {
        _axes.emplace(std::string(name), clamped);
    } else {
        it->second = clamped;
    }
}

void EventSystem::Scroll(float delta) {
    // One NaN or infinity would spoil the sum for the whole frame. Turns of 1 and 0.5 before the
    // same frame read as 1.5.
    if (std::isfinite(delta)) _scrollNext += delta;
}

// Guards the button arrays: Apply for a ButtonEvent indexes them without a check of its own, so a
// number must pass here before it is queued.
bool EventSystem::CheckButton(int button) const {
    if (button >= 0 && button < kMouseButtonCount) return true;
    _device.Log().Warning("There is no mouse button " + std::to_string(button));
    return false;
}

void EventSystem::MouseButtonDown(int button) {
    if (!CheckButton(button)) return;
    if (button == 0) {
        _next.emplace_back(PointerEvent{PointerEvent::Kind::Down, Vec2{}, true});  // wherever the pointer is by then
    } else {
        _next.emplace_back(ButtonEvent{button, true});
    }
}

void EventSystem::MouseButtonUp(int button) {
    if (!CheckButton(button)) return;
    if (button == 0) {
        PointerUp();
    } else {
        _next.emplace_back(ButtonEvent{button, false});
    }
}

void EventSystem::TapMouseButton(int button) {
    // Checked before either half is queued, because the release below goes straight into the
    // queue. Returning here also keeps a bad number to one warning.
    if (!CheckButton(button)) return;
    MouseButtonDown(button);
    if (button == 0) {
        _afterNext.emplace_back(PointerEvent{PointerEvent::Kind::Up, Vec2{}, true});
    } else {
        _afterNext.emplace_back(ButtonEvent{button, false});
    }
}

void EventSystem::Apply(const ButtonEvent& event) {
    auto index = static_cast<std::size_t>(event.button);
    if (event.down) {
        // Only a change of state sets a one-frame flag, so a repeated press is ignored, as is a
        // release of a button that is not held. A press and release in one frame set both flags
        // and leave the button up.
        if (_buttonsHeld[index]) return;
        _buttonsHeld[index] = true;
        _buttonsDown[index] = true;
    } else if (_buttonsHeld[index]) {
        _buttonsHeld[index] = false;
        _buttonsUp[index] = true;
    }
}

float EventSystem::GetAxis(std::string_view name) const {
    // The wheel comes first, so a value stored under this name by SetAxis is never returned here.
    if (name == kScrollWheelAxis) return _scroll;
    auto it = _axes.find(name);
    if (it != _axes.end()) return it->second;
    // The name is inserted only when it is not one of the two standard axes, and the insertion
    // succeeds only the first time, which limits the warning to one for each name.
    if (name != "Horizontal" && name != "Vertical" && _unknownAxes.emplace(name).second) {
        _device.Log().Warning("Input axis \"" + std::string(name) + "\" is not set up; it reads 0");
    }
    return 0.0f;
}

bool EventSystem::Bit(const std::array<bool, kKeyCodeCount>& bits, KeyCode key) {
    auto index = static_cast<std::size_t>(key);
    // A key value outside the table reads as false instead of indexing past the end.
    return index < bits.size() && bits[index];
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = _selected.Get();
    if (old == selectable) return;
    // The new selection is stored before any handler runs, so OnDeselect already sees it through
    // Selected().
    _selected.Reset(selectable);
    if (old) Dispatch("deselect", [&] { old->OnDeselect(); });
    // OnDeselect may itself have changed the selection; the comparison then keeps OnSelect from
    // reaching a widget that is no longer selected.
    if (selectable && _selected == selectable) Dispatch("select", [&] { selectable->OnSelect(); });
}

template <class F>
void EventSystem::Dispatch(const char* what, F&& call) {
    // Nothing a handler throws gets past this point. HandleUp depends on that: its clean-up comes
    // after the handlers, and an exception passing through would leave the old targets and drag
    // state in place.
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        _device.Log().Error(std::string("Interface ") + what + " handler failed: " + e.what());
    } catch (...) {
        _device.Log().Error(std::string("Interface ") + what + " handler failed");
    }
}

void EventSystem::Process() {
    // Comes before the events, whose raycasts test the rectangles.
    RectTransform::SyncRootCanvases(_device);
    // Only the flags that last one frame are cleared; the held arrays and the pointer carry over
    // until a release.
    _keysDown.fill(false);
    _keysUp.fill(false);
    _pointerWentDown = false;
    _pointerWentUp = false;
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _scroll = std::exchange(_scrollNext, 0.0f);
    _inputString.clear();
    // Takes the due events and moves the second queue up to be next. For TapKey, the first frame
    // applies the press and the second the release. As the batch is a local list, input queued by
    // a handler waits for the next frame and does not disturb the loop.
    std::vector<QueuedEvent> events = std::exchange(_next, std::exchange(_afterNext, {}));
    for (const QueuedEvent& event : events) {
        std::visit([this](const auto& e) { Apply(e); }, event);
    }
}

void EventSystem::Apply(const KeyEvent& event) {
    auto index = static_cast<std::size_t>(event.key);
    if (index >= _keysHeld.size() || event.key == KeyCode::None) return;
    if (event.down) {
        // A repeated press while the key is held does nothing, so Submit and Backspace run once
        // for each real press.
        if (_keysHeld[index]) return;
        _keysHeld[index] = true;
        _keysDown[index] = true;
        if (InputField* field = FocusedField(Selected())) {
            if (event.key == KeyCode::Return) Dispatch("submit", [&] { field->Submit(); });
            if (event.key == KeyCode::Backspace) Dispatch("backspace", [&] { field->Backspace(); });
        }
    } else if (_keysHeld[index]) {
        _keysHeld[index] = false;
        _keysUp[index] = true;
    }
}

void EventSystem::Apply(const TextEvent& event) {
    // The text is recorded whether or not a field has focus, so InputString also serves code that
    // reads typing directly.
    _inputString += event.text;
    if (InputField* field = FocusedField(Selected())) Dispatch("typing", [&] { field->TypeCharacters(event.text); });
}

void EventSystem::Apply(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down: {
            Vec2 at = event.whereItIs ? _pointer.position : event.position;
            // A second press without a release is one press moved there.
            if (_pointer.held) {
                HandleMove(at);
            } else {
                HandleDown(at);
            }
            break;
        }
        case PointerEvent::Kind::Move:
            HandleMove(event.position);
            break;
        case PointerEvent::Kind::Up:
            // A release without a press is dropped, and GetMouseButtonUp(0) stays false for it.
            if (_pointer.held) HandleUp(event.whereItIs ? _pointer.position : event.position);
            break;
    }
}

// Reads _pointer as it is now, so callers update the position and pressed object first. The delta
// is not set here; HandleMove fills it in.
PointerEventData EventSystem::MakeData(GameObject* current) const {
    PointerEventData data;
    data.position = _pointer.position;
    data.pressPosition = _pointer.pressPosition;
    data.dragging = _pointer.dragging;
    data.pointerPress = _pointer.pressed;
    data.pointerCurrent.Reset(current);
    return data;
}

void EventSystem::HandleDown(Vec2 position) {
    // Starts from a fresh state, so no target or flag from the previous press survives.
    _pointer = Pointer{};
    _pointer.held = true;
    _pointer.position = position;
    _pointer.pressPosition = position;
    _pointerWentDown = true;
    GameObject* hit = Raycast(position);
    _pointer.pressed.Reset(hit);
    PointerEventData data = MakeData(hit);

    // A press over nothing selectable passes null, which deselects the current widget. The
    // selection changes before the pointer down handlers run.
    SetSelected(FindSelectable(hit));
    _pointer.downTarget.Reset(FindTarget<IPointerDownHandler>(hit));
    for (IPointerDownHandler* h : HandlersOf<IPointerDownHandler>(_pointer.downTarget.Get())) {
        Dispatch("pointer down", [&] { h->OnPointerDown(data); });
    }
    _pointer.clickTarget.Reset(FindTarget<IPointerClickHandler>(hit));
    _pointer.eligibleForClick = static_cast<bool>(_pointer.clickTarget);
    // Click and drag targets are looked up separately and may differ: for a button inside a scroll
    // view, the button can take the click while the scroll view takes the drag.
    _pointer.dragTarget.Reset(FindTarget<IDragHandler>(hit));
    for (IDragHandler* h : HandlersOf<IDragHandler>(_pointer.dragTarget.Get())) {
        Dispatch("drag", [&] { h->OnInitializePotentialDrag(data); });
    }
}

void EventSystem::HandleMove(Vec2 position) {
    Vec2 delta = position - _pointer.position;
    _pointer.position = position;
    // The position is already updated, so MousePosition follows the pointer without a press too.
    // With no drag target the press stays eligible for a click however far the pointer moves.
    if (!_pointer.held || !_pointer.dragTarget) return;
    PointerEventData data = MakeData(Raycast(position));
    data.delta = delta;
    // Distance is measured from the press, not the last move. After a press at (0, 0), a move to
    // (6, 0) does nothing; one to (6, 8) is 10 away and sends begin drag, then drag with a delta
    // of (0, 8). The first 6 units appear in no delta.
    if (!_pointer.dragging && (position - _pointer.pressPosition).Magnitude() >= kDragThreshold) {
        // A drag is no click: a button inside a scroll view is not pressed by scrolling.
        _pointer.dragging = true;
        // This is not undone during the press, so moving back to the starting point does not bring
        // the click back.
        _pointer.eligibleForClick = false;
        data.dragging = true;
        for (IDragHandler* h : HandlersOf<IDragHandler>(_pointer.dragTarget.Get())) {
            Dispatch("begin drag", [&] { h->OnBeginDrag(data); });
        }
    }
    if (!_pointer.dragging) return;
    for (IDragHandler* h : HandlersOf<IDragHandler>(_pointer.dragTarget.Get())) {
        Dispatch("drag", [&] { h->OnDrag(data); });
    }
}

void EventSystem::HandleUp(Vec2 position) {
    // Must run while held is still true, or HandleMove would return early. With a drag target, a
    // press at (0, 0) released at (0, 30) without a move between them thus becomes a drag and not
    // a click.
    if (position != _pointer.position) HandleMove(position);
    _pointer.held = false;
    _pointerWentUp = true;
    GameObject* hit = Raycast(position);
    PointerEventData data = MakeData(hit);
    // The release goes to the handler above the pressed object, wherever the pointer is now, so a
    // widget that saw the press also learns of its end.
    for (IPointerUpHandler* h : HandlersOf<IPointerUpHandler>(FindTarget<IPointerUpHandler>(_pointer.pressed.Get()))) {
        Dispatch("pointer up", [&] { h->OnPointerUp(data); });
    }
    GameObject* clickTarget = _pointer.clickTarget.Get();
    // The release must lead to the same click target, not the same object: pressing a button's
    // label and releasing on its icon is still a click.
    if (_pointer.eligibleForClick && clickTarget && FindTarget<IPointerClickHandler>(hit) == clickTarget) {
        for (IPointerClickHandler* h : HandlersOf<IPointerClickHandler>(clickTarget)) {
            // A widget that is not interactable swallows the click.
            auto* selectable = dynamic_cast<Selectable*>(h);
            if (selectable && !selectable->IsInteractable()) continue;
            // Recorded before the handler runs, so a click counts as taken even if the handler
            // throws or destroys its object.
            _lastClicked.Reset(clickTarget);
            _lastClickFrame = _device.Time().FrameCount();
            Dispatch("click", [&] { h->OnPointerClick(data); });
        }
    }
    // Runs after the click step, but one release never does both, because starting a drag cleared
    // the eligibility.
    if (_pointer.dragging) {
        for (IDragHandler* h : HandlersOf<IDragHandler>(_pointer.dragTarget.Get())) {
            Dispatch("end drag", [&] { h->OnEndDrag(data); });
        }
    }
    // Cleared only now, so handlers of this release still see Dragging() as true. The position is
    // kept for MousePosition.
    _pointer.dragging = false;
    _pointer.eligibleForClick = false;
    _pointer.pressed.Reset();
    _pointer.downTarget.Reset();
    _pointer.clickTarget.Reset();
    _pointer.dragTarget.Reset();
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) const {
    std::vector<GameObject*> roots = _device.RootObjects();
    auto order = [](GameObject* root) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        return canvas ? canvas->SortingOrder() : 0;
    };
    // Lower orders are visited first, so higher ones overwrite their hits; orders 5, 0, 0 become
    // 0, 0, 5. The stable sort keeps roots of equal order in their listed sequence, and a root
    // without a canvas counts as 0.
    std::stable_sort(roots.begin(), roots.end(), [&](GameObject* a, GameObject* b) { return order(a) < order(b); });
    GameObject* top = nullptr;
    for (GameObject* root : roots) FindTopmost(*root, screenPoint, top);
    return top;
}

}  // namespace engine::ui
