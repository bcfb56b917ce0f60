/*
 * Computes an interface object's rectangle from its parent's size, its anchors, pivot and size
 * delta, and converts between the stored local position and the anchored position. Sizes are
 * worked out on request: GetRect asks ParentSize, which asks the parent's GetRect, until a root
 * canvas answers with the screen's size. Since reference points move with these values, the layout
 * setters save the anchored positions of the subtree, apply the change and write the positions
 * back. SyncRoot then returns a root canvas to the screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
Vec2 Xy(Vec3 v) { return {v.x, v.y}; }

void FindRootCanvases(GameObject& object, std::vector<GameObject*>& found) {
    if (RectTransform::Of(object)) {
        found.push_back(&object);
        return;
    }
    for (GameObject* child : object.Children()) FindRootCanvases(*child, found);
}
}  // namespace

RectTransform& RectTransform::Create(std::string name, GameObject* parent) {
    return Create(Device::Current(), std::move(name), parent);
}

RectTransform& RectTransform::Create(Device& device, std::string name, GameObject* parent) {
    GameObject* object = device.CreateObject<RectTransform>(std::move(name), parent);
    auto& rect = *object->GetTransformAs<RectTransform>();
    // An anchored position of zero is seldom a local position of zero: a root canvas with pivot
    // 0.5 on a 1080x1920 screen gets local (540, 960), which puts its lower-left corner at the
    // origin.
    rect.SetAnchoredPosition3D(Vec3::Zero());
    return rect;
}

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetTransformAs<RectTransform>(); }

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? Of(*parent) : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    if (RectTransform* parent = ParentRect()) return parent->GetRect().Size();
    return Screen::Of(GetDevice()).Size();
}

Rect RectTransform::GetRect() const {
    // With a parent 400 wide, anchors 0.25 to 0.75 and a size delta of 20, the width is 200 + 20 =
    // 220; pivot 0.5 then makes the rectangle start at x = -110.
    Vec2 size = IsRootCanvas() ? Screen::Of(GetDevice()).Size()
                               : Vec2::Scale(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent) return Vec2::Scale(ParentSize(), _pivot);
    Rect area = parent->GetRect();
    // A parent 400 wide with pivot 0.5 spans -200 to 200. Anchors 0.25 to 0.75 and an own pivot of
    // 0 give the fraction 0.25, so the reference x is -200 + 100 = -100.
    Vec2 fraction = _anchorMin + Vec2::Scale(_anchorMax - _anchorMin, _pivot);
    return area.Min() + Vec2::Scale(area.Size(), fraction);
}

Vec2 RectTransform::AnchoredPosition() const { return Xy(LocalPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
    SetAnchoredPosition3D({position.x, position.y, LocalPosition().z});
}

Vec3 RectTransform::AnchoredPosition3D() const {
    Vec2 xy = AnchoredPosition();
    return {xy.x, xy.y, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 position) {
    Vec2 reference = AnchorReference();
    SetLocalPosition({reference.x + position.x, reference.y + position.y, position.z});
}

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    KeepingAnchoredPositions([&] {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == _pivot) return;
    // The anchored position stays, so the rectangle moves around it: at width 100, going from
    // pivot 0.5 to 0 changes its span from -50..50 to 0..100.
    KeepingAnchoredPositions([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    KeepingAnchoredPositions([&] { _sizeDelta = sizeDelta; });
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vec2::Scale(_sizeDelta, _pivot); }
Vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + Vec2::Scale(_sizeDelta, Vec2::One() - _pivot); }

void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - OffsetMin();
    // The pivot takes the share of the change that leaves the upper-right corner in place. With
    // pivot 0.5 and offsets -40 and 60, setting the minimum to -20 gives change 20, position 10 +
    // 10 = 20 and size 100 - 20 = 80, so the maximum is still 60.
    Vec2 position = AnchoredPosition() + Vec2::Scale(change, Vec2::One() - _pivot);
    SetSizeDelta(_sizeDelta - change);
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - OffsetMax();
    // Mirror case of SetOffsetMin: the lower-left corner stays, so the pivot moves by its own
    // fraction of the change.
    Vec2 position = AnchoredPosition() + Vec2::Scale(change, _pivot);
    SetSizeDelta(_sizeDelta + change);
    SetAnchoredPosition(position);
}

// Solves GetRect's formula for the size delta. The result holds for the parent's present size;
// with stretched anchors the size follows the parent again afterwards.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - Vec2::Scale(ParentSize(), _anchorMax - _anchorMin)); }

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 current = Size();
    if (axis == Axis::Horizontal) {
        current.x = size;
    } else {
        current.y = size;
    }
    SetSize(current);
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vec3{r.XMin(), r.YMin(), 0.0f}, Vec3{r.XMin(), r.YMax(), 0.0f}, Vec3{r.XMax(), r.YMax(), 0.0f},
            Vec3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec3, 4> corners = GetLocalCorners();
    for (Vec3& corner : corners) corner = TransformPoint(corner);
    return corners;
}

Vec3 RectTransform::WorldCenter() const {
    Vec2 center = GetRect().Center();
    return TransformPoint({center.x, center.y, 0.0f});
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    // A rectangle scaled to nothing (a window shrunk away by its animation) covers no point.
    Vec3 scale = LossyScale();
    // Tested before the conversion because a zero scale has no inverse.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    return GetRect().Contains(ScreenToLocalPoint(screenPoint));
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
    return Xy(InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}));
}

void RectTransform::SyncRoot() {
    if (!IsRootCanvas()) return;
    Vec2 reference = AnchorReference();
    // Equals an anchored position of zero in x and y; z is kept, as it does not affect the place
    // on the screen.
    SetLocalPosition({reference.x, reference.y, LocalPosition().z});
}

std::vector<GameObject*> RectTransform::RootCanvases(Device& device) {
    std::vector<GameObject*> found;
    for (GameObject* root : device.RootObjects()) FindRootCanvases(*root, found);
    return found;
}

void RectTransform::SyncRootCanvases(Device& device) {
    for (GameObject* object : RootCanvases(device)) Of(*object)->SyncRoot();
}

void RectTransform::Collect(const GameObject& object, std::vector<std::pair<RectTransform*, Vec3>>& saved) {
    // Saved parent first, the order Restore relies on. Objects with a plain Transform add no
    // entry, but their children are still visited. The list holds raw pointers, so the change that
    // runs before Restore must not destroy these objects.
    if (RectTransform* rect = Of(object)) saved.emplace_back(rect, rect->AnchoredPosition3D());
    for (GameObject* child : object.Children()) Collect(*child, saved);
}

void RectTransform::Restore(const std::vector<std::pair<RectTransform*, Vec3>>& saved) {
    // Parents come before their children, and a child's reference point depends only on its
    // parent's rectangle, which no position changes.
    for (const auto& [rect, position] : saved) rect->SetAnchoredPosition3D(position);
}

}  // namespace engine
