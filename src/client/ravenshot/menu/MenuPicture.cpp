/*
 * Turns a resource path into a sprite by loading the bytes, decoding them into a texture and
 * wrapping that, with null as the result when either step fails.
 */
#include "client/ravenshot/menu/MenuPicture.h"

#include <string>

#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

std::shared_ptr<engine::Sprite> MenuPicture::Load(std::string_view path) {
    engine::Device& device = engine::Device::Current();
    const auto bytes = device.Resources().LoadBytes(path);
    // Returns without a log entry, unlike bytes that are there but fail to decode.
    if (!bytes) return nullptr;
    auto texture = engine::Texture::Decode(*bytes);
    if (!texture) {
        device.Log().Warning("menu: the picture " + std::string(path) + " does not decode");
        return nullptr;
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)), std::string(path));
}
