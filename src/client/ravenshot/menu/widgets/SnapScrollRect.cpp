/*
 * Lays out a row of children and keeps it snapped to one of them. Init collects the elements and
 * starts the Layout task, which sizes the content, waits for the end of the frame, places the
 * elements and records in _elementsPositions the content offset that centres each one. After that
 * FixedUpdate runs Process, which scales the elements, selects the nearest and eases the content
 * towards its offset. The vectors for children, positions and scales share one index and one
 * length. SelectItem uses the same offsets to jump without easing.
 */
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/Maths.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

void SnapScrollRect::Awake() { Init(nullptr, false); }

// Processing still waits for _inited, so enabling the object before its first layout moves
// nothing.
void SnapScrollRect::OnEnable() { _isScrollProcessed = true; }

void SnapScrollRect::OnDisable() {
    ScrollRect::OnDisable();
    _isScrollProcessed = false;
}

int SnapScrollRect::Clamped(int id) const {
    if (_children.empty()) return 0;
    return std::clamp(id, 0, static_cast<int>(_children.size()) - 1);
}

void SnapScrollRect::Init(std::function<void()> onComplete, bool reset) {
    _onInitComplete = std::move(onComplete);
    // Process must not run over the vectors while they are being rebuilt; Layout turns it on again
    // at its end.
    _isScrollProcessed = false;
    // An older layout would go on writing by the indices of its own element list into vectors
    // resized below.
    if (_layout.Running()) StopTask(_layout);
    engine::RectTransform* content = Content();
    if (!content) return;
    // Taken once: after the first layout the height is no longer 0, so later calls keep it even if
    // the content has changed size.
    if (ElementHeight == 0.0f) ElementHeight = content->Size().y;
    std::vector<engine::Ref<engine::GameObject>> elements;
    for (engine::GameObject* child : content->GetGameObject().Children()) {
        // Inactive children and those that ignore layout get no slot, so an element's id may
        // differ from its child index.
        if (!child->ActiveSelf()) continue;
        if (auto* layout = child->GetComponent<engine::ui::LayoutElement>(); layout && layout->IgnoreLayout()) continue;
        elements.emplace_back(child);
    }
    SetMovement(MovementType::Unrestricted);
    // Sized here because Layout assigns by index and never grows them.
    _children.assign(elements.size(), {});
    _elementsPositions.assign(elements.size(), engine::Vec2{0.0f, 0.0f});
    _elementsScales.assign(elements.size(), engine::Vec2{0.0f, 0.0f});
    _layout = StartTask(Layout(std::move(elements), reset));
}

engine::Task SnapScrollRect::Layout(std::vector<engine::Ref<engine::GameObject>> elements, bool reset) {
    engine::RectTransform* content = Content();
    const float w = ElementWidth;
    const float s = static_cast<float>(ElementsSpacing);
    const float n = static_cast<float>(elements.size());
    if (content) {
        content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content->SetPivot({0.5f, 0.5f});
        // Three elements of 1000 with spacing 200 give 3000 + 400 = 3400. An empty row is set to 0
        // because the formula would give -200.
        const float width = elements.empty() ? 0.0f : w * n + s * (n - 1.0f);
        content->SetSizeDelta({width, content->SizeDelta().y});
        // A selection kept from a longer row is the new row's last element.
        _selectedElementID = elements.empty() ? 0 : std::clamp(_selectedElementID, 0, static_cast<int>(n) - 1);
        // With that width of 3400, id 1 starts at 1700 - 1200 - 500 = 0, already centred. Id 0 or
        // a reset starts at 1700, half an element beyond the first centre of 1200, and Process
        // then eases the row in. A reset does not change _selectedElementID here; Process does so
        // when it finds the first element nearest.
        const float x = _selectedElementID == 0 || reset
                            ? width / 2.0f
                            : width / 2.0f - (w + s) * static_cast<float>(_selectedElementID) - w / 2.0f;
        content->SetAnchoredPosition({x, 0.0f});
    }
    co_await engine::EndOfFrame{};
    // Fetched again because the content may have gone during the wait; the elements are checked
    // below for the same reason.
    content = Content();
    _animatedObjects.clear();
    const float width = content ? content->SizeDelta().x : 0.0f;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        _children[i] = elements[i];
        engine::GameObject* element = elements[i].Get();
        const float fi = static_cast<float>(i);
        if (!element) continue;
        if (auto* rect = engine::RectTransform::Of(*element)) {
            rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rect->SetSizeDelta({w, ElementHeight});
            // Measured from the content's left edge: 500, 1700 and 2900 for three elements of 1000
            // with spacing 200.
            rect->SetAnchoredPosition({w * fi + w / 2.0f + s * fi, 0.0f});
        }
        // The content offset that brings element i to the middle: 1200, 0 and -1200 in the same
        // example. The values fall as i grows, and Process relies on that order at the row's ends.
        _elementsPositions[i] = {width / 2.0f - (w + s) * fi - w / 2.0f, 0.0f};
        if (AnimatedObjectsTag.empty()) continue;
        // Depth-first search with an explicit stack, starting at the element itself. An inactive
        // object is dropped together with everything below it, and children are pushed in reverse
        // so that they are visited in their own order.
        std::vector<engine::GameObject*> stack{element};
        while (!stack.empty()) {
            engine::GameObject* object = stack.back();
            stack.pop_back();
            if (!object->ActiveSelf()) continue;
            if (object->CompareTag(AnimatedObjectsTag)) _animatedObjects.emplace_back(object);
            for (auto it = object->Children().rbegin(); it != object->Children().rend(); ++it) stack.push_back(*it);
        }
    }
    _inited = true;
    _isScrollProcessed = true;
    OnScrollEndedEvent.Raise();
    OnSelectedItemChanged.Raise();
    if (auto done = std::move(_onInitComplete)) {
        // Cleared before the call, so a callback that stores a new completion does not have it
        // wiped afterwards.
        _onInitComplete = nullptr;
        done();
    }
}

void SnapScrollRect::SelectItem(int id) {
    // Before the first layout only the lower bound is applied; the stored callback below calls
    // this method again once the row's positions exist, and that call clamps to the last element.
    _selectedElementID = std::max(id, 0);
    if (_inited) {
        _selectedElementID = Clamped(_selectedElementID);
        if (engine::RectTransform* content = Content(); content && !_elementsPositions.empty()) {
            content->SetAnchoredPosition({_elementsPositions[static_cast<std::size_t>(_selectedElementID)].x, 0.0f});
        }
        return;
    }
    auto pending = std::move(_onInitComplete);
    // The callback runs later, so it holds a Ref and checks that the object still exists.
    engine::Ref<SnapScrollRect> self(this);
    _onInitComplete = [self, id, pending] {
        if (self) self->SelectItem(id);
        if (pending) pending();
    };
}

// Null for an empty row, and also when the selected element itself is gone.
engine::GameObject* SnapScrollRect::SelectedElement() const {
    if (_children.empty()) return nullptr;
    return _children[static_cast<std::size_t>(Clamped(_selectedElementID))].Get();
}

float SnapScrollRect::ScaleAt(float distance) const {
    // Spacing 0 counts as 1 to keep the division below defined.
    const float spacing = ElementsSpacing == 0 ? 1.0f : static_cast<float>(ElementsSpacing);
    // In the middle an element is at full size, whatever the offset (0 / 0 would give no number).
    const float k = distance <= 0.0f ? 1.0f : ScaleOffset / (distance / spacing);
    // With the defaults, elements stay at 1.1 up to a distance of 400, where k = 2 / (400 / 200) =
    // 1. At 1200, k = 2 / 6, giving 0.9 + 0.2 * 0.333, about 0.967.
    return ScaleMin + (ScaleMax - ScaleMin) * engine::Clamp01(k);
}

void SnapScrollRect::FixedUpdate() {
    if (_isScrollProcessed && _inited) Process(static_cast<float>(GetDevice().Time().FixedDeltaTime()));
}

void SnapScrollRect::Process(float step) {
    engine::RectTransform* content = Content();
    if (!content || _elementsPositions.empty()) return;
    const float x = content->AnchoredPosition().x;
    const auto& positions = _elementsPositions;
    // Offsets fall from front to back, so these tests mean at or beyond either end. Movement is
    // unrestricted, and cutting inertia here stops a flick from carrying the row further out.
    if (!IsDragging() && (x >= positions.front().x || x <= positions.back().x)) SetInertia(false);
    int nearest = 0;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float d = std::fabs(x - positions[i].x);
        const float scale = ScaleAt(d);
        _elementsScales[i] = {scale, scale};
        if (engine::GameObject* element = _children[i].Get())
            element->GetTransform().SetLocalScale({scale, scale, 0.0f});
        // The strict comparison leaves a tie with the lower index.
        if (i == 0 || d < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = d;
        }
    }
    // The selection follows the nearest element during a drag too, and the event fires only when
    // it changes.
    if (nearest != _selectedElementID) {
        _selectedElementID = nearest;
        OnSelectedItemChanged.Raise();
    }
    const float v = Velocity().x;
    if (std::fabs(v) < VelocityCap && !IsDragging()) {
        // Inertia would keep moving the content against the easing below.
        SetInertia(false);
        const float t = engine::Clamp01(SnapSpeed * step);
        // Smoothstep of t. With SnapSpeed 8 and a step of 0.02, t = 0.16 and e is about 0.069, so
        // each step covers some 7% of the remaining distance and the glide slows as it nears the
        // target.
        const float e = 3.0f * t * t - 2.0f * t * t * t;
        const float target = positions[static_cast<std::size_t>(_selectedElementID)].x;
        const float next = target * e + x * (1.0f - e);
        content->SetAnchoredPosition({next, 0.0f});
        if (AnimateWiggle) {
            const float r = target - next;
            Wiggle(r >= 50.0f ? r : 0.0f);
        }
    } else if (AnimateWiggle) {
        Wiggle(v);
    }
    OnElemetsRepositioned(_selectedElementID);
}

// Only whether value is zero matters: the goal is 10 degrees or upright, and each call closes a
// tenth of the gap.
void SnapScrollRect::Wiggle(float value) {
    const float goal = value != 0.0f ? 10.0f : 0.0f;
    for (auto& ref : _animatedObjects) {
        if (!ref) continue;
        engine::Transform& transform = ref->GetTransform();
        engine::Vec3 angles = transform.EulerAngles();
        auto wrap = [](float a) {
            a = std::fmod(a, 360.0f);
            return a < 0.0f ? a + 360.0f : a;
        };
        float c = wrap(angles.z);
        // Brings the angle into -180..180 so the tilt takes the short way: 350 becomes -10 and,
        // with goal 10, moves to -8 instead of turning back through 180.
        if (c > 180.0f) c -= 360.0f;
        angles = {wrap(angles.x), wrap(angles.y), c + (goal - c) * 0.1f};
        transform.SetEulerAngles(angles);
    }
}

// Process calls this on each completed step, even when the row is at rest. An override that does
// not call this version silences the event.
void SnapScrollRect::OnElemetsRepositioned(int) { OnElementsRepositionedEvent.Raise(); }

void SnapScrollRect::OnBeginDrag(engine::ui::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    // Process switches inertia off when it snaps or reaches an end, so each drag has to switch it
    // on again for the row to coast after release.
    SetInertia(true);
    _isScrolling = true;
    OnScrollBeganEvent.Raise();
}

void SnapScrollRect::OnEndDrag(engine::ui::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    _isScrolling = false;
    // Marks the release of the drag; the row may still be coasting or snapping. Layout raises the
    // same event when it finishes.
    OnScrollEndedEvent.Raise();
}
