/*
 * Keeps each device's list of active tiles in step with tiles being enabled and disabled, and
 * wipes leftover visual changes at both moments, so a reused object starts with a normal look.
 */
#include "kits/match3/Tile.h"

#include <algorithm>

#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/image/SpriteRenderer.h"

namespace kit::match3 {

namespace {
struct ActiveTiles {
    std::vector<Tile*> tiles;
};
}  // namespace

const std::vector<Tile*>& Tile::AllTiles() { return engine::DeviceLocal<ActiveTiles>::Get().tiles; }

const std::vector<Tile*>& Tile::AllTiles(engine::Device& device) {
    return engine::DeviceLocal<ActiveTiles>::Get(device).tiles;
}

void Tile::OnEnable() {
    ++_placement;
    engine::DeviceLocal<ActiveTiles>::Get(GetDevice()).tiles.push_back(this);
    ResetLook();
}

void Tile::OnDisable() {
    if (auto* active = engine::DeviceLocal<ActiveTiles>::Find(GetDevice())) {
        auto& list = active->tiles;
        // Tiles leave mostly from the end of the list (the newest go first), so search from there.
        auto it = std::find(list.rbegin(), list.rend(), this);
        // A reverse iterator's base is one place further on: in [a, b, c], with it at b, it.base()
        // is c and std::next(it).base() is b.
        if (it != list.rend()) list.erase(std::next(it).base());
    }
    ResetLook();
}

// Of the colour only the alpha is reset, so a tint survives; the position is left alone too.
void Tile::ResetLook() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        engine::Color color = sprite->GetColor();
        color.a = 1.0f;
        sprite->SetColor(color);
    }
    auto& transform = GetGameObject().GetTransform();
    transform.SetLocalScale(engine::Vec3::One());
    transform.SetLocalRotation(engine::Quaternion::Identity());
}

}  // namespace kit::match3
