#pragma once

#include <cstdint>
#include <memory>

#include "engine/image/Texture.h"

// Country flags from "Textures/Flags/<id>", cached per device; a missing flag is cached as none
// and answered with a blank 4 x 4 texture and a warning on every call.
class FlagLoader {
public:
    static std::shared_ptr<engine::Texture> GetFlag(std::int32_t id);
};
