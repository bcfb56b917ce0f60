#pragma once

#include <memory>

#include "engine/Color32.h"

namespace engine {
class Sprite;
}

// The plain pictures of the match drawn in code, made once per device: the bullet hole, its
// marker ring, the target's wooden backing and a stand-in gun.
class MatchPictures {
public:
    // A dark disc, its pivot at the centre.
    static const std::shared_ptr<engine::Sprite>& Hole();
    // A white ring (tinted by its renderer), its pivot at the centre.
    static const std::shared_ptr<engine::Sprite>& Ring();
    // A plain rifle seen from behind, its sight at the picture's centre: the stand-in for a
    // weapon without a picture of its own.
    static const std::shared_ptr<engine::Sprite>& Gun();
    // An arrow pointing up, its pivot at the centre.
    static const std::shared_ptr<engine::Sprite>& Arrow();
    // One pixel of wood; its renderer stretches it.
    static const std::shared_ptr<engine::Sprite>& Wood();

    // The pixels of the hole and ring pictures.
    static constexpr int HolePixels = 16;
    static constexpr int RingPixels = 32;
};
