/*
 * Decodes the bytes into a new texture, then moves it into the sprite, keeping no reference here.
 */
#include "client/ui/framework/ImageUtility.h"

#include <utility>

#include "engine/image/Texture.h"

std::shared_ptr<engine::Sprite> ImageUtility::GetSpriteFromByte(std::span<const std::uint8_t> data) {
    auto texture = std::make_shared<engine::Texture>(2, 2);
    texture->LoadImage(data);
    return engine::Sprite::FromTexture(std::move(texture));
}
