/*
 * Computes a sprite's box in local units from its pixel rectangle and pivot, then carries it
 * through the object's transform for the world box.
 */
#include "engine/image/SpriteRenderer.h"

#include <cmath>

#include "engine/Transform.h"

namespace engine {

void SpriteRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
    // SpriteBounds divides by this value, so zero must never be stored.
    if (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f) _pixelsPerUnit = pixelsPerUnit;
}

Bounds SpriteRenderer::SpriteBounds() const {
    if (!_sprite) return {};
    const SpriteRect& rect = _sprite->Rect();
    Vec2 size{rect.width / _pixelsPerUnit, rect.height / _pixelsPerUnit};
    Vec2 pivot = _sprite->Pivot();
    // The pivot sits at the object's origin; a flip mirrors the picture about it.
    float cx = (0.5f - pivot.x) * size.x;
    // A 200x100 sprite at 100 pixels per unit with pivot (0, 0) is centred at (1, 0.5); flipX
    // moves that to (-1, 0.5).
    float cy = (0.5f - pivot.y) * size.y;
    return {{_flipX ? -cx : cx, _flipY ? -cy : cy, 0.0f}, {size.x, size.y, 0.0f}};
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!_sprite) return Renderer::WorldBounds();
    Bounds local = SpriteBounds();
    Vec3 lo = local.Min();
    Vec3 hi = local.Max();
    const Transform& t = GetTransform();
    // Starts as a point at one corner and grows over the other three, since rotation can make any
    // corner the extreme one.
    Bounds world{t.TransformPoint(lo), Vec3::Zero()};
    for (Vec3 corner : {Vec3{hi.x, lo.y, 0}, Vec3{lo.x, hi.y, 0}, Vec3{hi.x, hi.y, 0}}) {
        world = world.Encapsulate(t.TransformPoint(corner));
    }
    return world;
}

}  // namespace engine
