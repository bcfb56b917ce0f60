#pragma once

#include "engine/Vec2.h"
#include "engine/image/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A rectangle of a texture in pixels, from its lower left corner.
struct SpriteRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// A picture for an image widget: a rectangle of a shared texture and a pivot given as fractions
// of the rectangle ((0.5, 0.5) is its centre).
class Sprite {
public:
    // None, with the reason logged on the current device, when there is no texture or the
    // rectangle does not lie within it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot,
                                          std::string name = {});
    // The whole texture with the pivot at its centre, the form every picture of the client takes.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

    Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot, std::string name);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const SpriteRect& Rect() const { return _rect; }
    Vec2 Pivot() const { return _pivot; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::shared_ptr<Texture> _texture;
    SpriteRect _rect;
    Vec2 _pivot;
    std::string _name;
};

}  // namespace engine
