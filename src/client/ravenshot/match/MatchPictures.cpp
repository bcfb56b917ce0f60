/*
 * Paints small sprites in code, pixel by pixel, the first time one is asked for. The results sit
 * in storage local to the device, so a later call finds its slot filled and skips the painting.
 * The round pictures share one routine that works from a distance test, while the others fill
 * their textures row by row. Callers get a reference into that storage, not a copy of the pointer.
 */
#include "client/ravenshot/match/MatchPictures.h"

#include <cmath>

#include "engine/DeviceLocal.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

namespace {

struct Pictures {
    std::shared_ptr<engine::Sprite> hole, ring, wood, gun, arrow;
};

// Pixels whose centre lies between the two radii (in pixels from the picture's centre) take the
// colour; the rest stay clear.
std::shared_ptr<engine::Sprite> Annulus(int size, float inner, float outer, engine::Color32 colour, const char* name) {
    // Distances run from pixel centres, hence the added 0.5. With size 16 the centre is 8, so
    // pixel 0 lies at -7.5 and the corner is about 10.6 away, outside a radius of 8, and stays
    // clear.
    auto texture = std::make_shared<engine::Texture>(size, size);
    const float c = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c;
            const float dy = static_cast<float>(y) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r >= inner && r <= outer) texture->SetPixel(x, y, colour);
        }
    }
    texture->name = name;
    const auto s = static_cast<float>(size);
    return engine::Sprite::Create(texture, {0, 0, s, s}, {0.5f, 0.5f}, name);
}

Pictures& Made() { return engine::DeviceLocal<Pictures>::Get(); }

}  // namespace

const std::shared_ptr<engine::Sprite>& MatchPictures::Hole() {
    auto& p = Made().hole;
    if (!p) p = Annulus(HolePixels, 0.0f, HolePixels / 2.0f, {25, 20, 18, 255}, "bullet hole");
    return p;
}

const std::shared_ptr<engine::Sprite>& MatchPictures::Ring() {
    auto& p = Made().ring;
    // The band is 7 pixels wide: with 32 pixels it runs from radius 9 to 16.
    if (!p) p = Annulus(RingPixels, RingPixels / 2.0f - 7.0f, RingPixels / 2.0f, {255, 255, 255, 255}, "marker ring");
    return p;
}

const std::shared_ptr<engine::Sprite>& MatchPictures::Wood() {
    auto& p = Made().wood;
    if (!p) {
        auto texture = std::make_shared<engine::Texture>(1, 1, engine::Color32{120, 82, 45, 255});
        texture->name = "wood";
        p = engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, "wood");
    }
    return p;
}

const std::shared_ptr<engine::Sprite>& MatchPictures::Gun() {
    auto& p = Made().gun;
    if (p) return p;
    constexpr int width = 108, height = 192;
    auto texture = std::make_shared<engine::Texture>(width, height);
    const engine::Color32 steel{48, 52, 58, 255};
    const engine::Color32 stock{96, 62, 34, 255};
    // The barrel narrows from the bottom edge up to the sight at the centre; the stock is below.
    for (int y = 0; y < height / 2; ++y) {
        // Integer division makes the taper step every 8 rows: half is 15 at y = 0 and 3 at y = 95,
        // so x stays within 39 to 69 of the 108 columns.
        const int half = 3 + (height / 2 - y) / 8;
        for (int x = width / 2 - half; x <= width / 2 + half; ++x) texture->SetPixel(x, y, y < 40 ? stock : steel);
    }
    // The shift by 4 puts the sight on rows 94 to 99, across the centre row 96; apart from it the
    // upper half stays clear.
    for (int y = height / 2 - 6; y < height / 2; ++y) texture->SetPixel(width / 2, y + 4, {220, 220, 220, 255});
    texture->name = "gun";
    p = engine::Sprite::FromTexture(texture, "gun");
    return p;
}

const std::shared_ptr<engine::Sprite>& MatchPictures::Arrow() {
    auto& p = Made().arrow;
    if (p) return p;
    constexpr int size = 32;
    auto texture = std::make_shared<engine::Texture>(size, size);
    // A head over a shaft, both centred.
    for (int y = 0; y < size; ++y) {
        // From row 16 up the head shrinks from a half-width of 15 to a single pixel at row 31;
        // below that the shaft is 7 pixels wide.
        const int half = y >= size / 2 ? (size - 1 - y) : 3;
        for (int x = size / 2 - half; x <= size / 2 + half; ++x) texture->SetPixel(x, y, {255, 210, 60, 255});
    }
    texture->name = "arrow";
    p = engine::Sprite::FromTexture(texture, "arrow");
    return p;
}
