/*
 * Builds sprites over shared textures, checking the rectangle before anything is constructed.
 * FromTexture hands its whole-texture rectangle to Create, which logs a reason and returns null on
 * refusal.
 */
#include "engine/image/Sprite.h"

#include "engine/Device.h"

#include <cmath>

namespace engine {

namespace {

void LogRefusal(const std::string& name, const std::string& reason) {
    // Without a current device the reason is dropped and the caller just gets null.
    if (Device* device = Device::CurrentOrNull()) {
        device->Log().Error("Could not create sprite " + name + ": " + reason);
    }
}

}  // namespace

// Checks nothing itself; the bounds hold only for sprites made through Create.
Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot, std::string name)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteRect rect, Vec2 pivot,
                                       std::string name) {
    if (!texture) {
        LogRefusal(name, "no texture");
        return nullptr;
    }
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height) && std::isfinite(pivot.x) && std::isfinite(pivot.y);
    // Edges may touch: x 32 with width 32 fits a texture 64 wide, width 33 does not. A zero-sized
    // rectangle passes.
    const bool inside = finite && rect.x >= 0.0f && rect.y >= 0.0f && rect.width >= 0.0f && rect.height >= 0.0f &&
                        rect.x + rect.width <= static_cast<float>(texture->Width()) &&
                        rect.y + rect.height <= static_cast<float>(texture->Height());
    if (!inside) {
        LogRefusal(name, "the rectangle lies outside the texture");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
    // A null texture gives a zero rectangle here, and Create then refuses it.
    const SpriteRect whole{0.0f, 0.0f, texture ? static_cast<float>(texture->Width()) : 0.0f,
                           texture ? static_cast<float>(texture->Height()) : 0.0f};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, std::move(name));
}

}  // namespace engine
