#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/image/Sprite.h"

// Pictures that arrive as encoded bytes (avatars, opponents' pictures).
class ImageUtility {
public:
    ImageUtility() = delete;

    // A sprite over the whole decoded PNG or JPEG picture, pivot at its centre. Bytes that do not
    // decode still give a sprite, over a blank 2 x 2 texture, and the reason is logged.
    static std::shared_ptr<engine::Sprite> GetSpriteFromByte(std::span<const std::uint8_t> data);
};
