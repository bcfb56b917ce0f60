#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Transform.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/ui/Rect.h"

namespace engine {

class Device;
class GameObject;

// The transform of an interface object: a rectangle placed by anchors in its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle) give a reference area; the object's size is that
// area's size plus SizeDelta. The anchored position is the pivot's offset from the reference
// point (the anchors' point at the pivot's fractions). Local position stays the stored value (the
// pivot relative to the parent's pivot, as for any Transform); the anchored position is derived
// from it. Changing anchors, pivot or size keeps the anchored positions of the object and of
// everything below it, so what is anchored to an edge stays at that edge.
//
// A RectTransform whose parent has none (or that has no parent) is a root canvas: its rectangle is
// the device's screen, with its lower-left corner at world (0, 0), so world x and y are screen
// pixels. Its anchors and size delta are not used; its local position is kept on the screen by
// Create, by screen changes and at the start of every frame in which the interface is routed.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;

    // An object with a RectTransform, placed at its anchors' reference point.
    static RectTransform& Create(std::string name, GameObject* parent = nullptr);
    static RectTransform& Create(Device& device, std::string name, GameObject* parent = nullptr);
    // The object's RectTransform, null when it has a plain Transform.
    static RectTransform* Of(const GameObject& object);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 position);

    // Lower-left and upper-right corners relative to the anchors' corners.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    // Sets the size delta that gives the rectangle this size under the current anchors.
    void SetSize(Vec2 size);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in order: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    Vec3 WorldCenter() const;
    // Screen points are world x and y (see root canvases above).
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;

    // The parent's RectTransform; null for a root canvas.
    RectTransform* ParentRect() const;
    bool IsRootCanvas() const { return ParentRect() == nullptr; }

    // The objects of the device that carry a root canvas, in hierarchy order.
    static std::vector<GameObject*> RootCanvases(Device& device);
    // Puts every root canvas of the device back on its screen.
    static void SyncRootCanvases(Device& device);
    // Runs change while keeping the anchored positions of every RectTransform in the subtrees.
    template <class F>
    static void KeepingAnchoredPositions(const std::vector<GameObject*>& roots, F&& change) {
        std::vector<std::pair<RectTransform*, Vec3>> saved;
        for (GameObject* root : roots) Collect(*root, saved);
        std::forward<F>(change)();
        Restore(saved);
    }

private:
    static void Collect(const GameObject& object, std::vector<std::pair<RectTransform*, Vec3>>& saved);
    static void Restore(const std::vector<std::pair<RectTransform*, Vec3>>& saved);
    template <class F>
    void KeepingAnchoredPositions(F&& change) {
        std::vector<std::pair<RectTransform*, Vec3>> saved;
        Collect(GetGameObject(), saved);
        std::forward<F>(change)();
        Restore(saved);
        SyncRoot();
    }
    // The anchors' reference point in the parent's local space.
    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    void SyncRoot();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine
