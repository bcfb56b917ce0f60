#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Vec2.h"
#include "engine/image/Sprite.h"

namespace engine {

// A sprite drawn in the world at its object, as data: the sprite, its tint, mirroring and sorting.
// A sprite of w x h pixels covers w / PixelsPerUnit by h / PixelsPerUnit local units, placed by the
// sprite's pivot.
class SpriteRenderer : public Renderer {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Values that are not positive and finite are refused (the old one stays).
    void SetPixelsPerUnit(float pixelsPerUnit);

    // The sprite's own box in local units (unscaled, flips applied); zero size without a sprite.
    Bounds SpriteBounds() const;
    // That box placed, turned and scaled by the object, as an axis-aligned world box.
    Bounds WorldBounds() const override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    float _pixelsPerUnit = kDefaultPixelsPerUnit;
};

}  // namespace engine
