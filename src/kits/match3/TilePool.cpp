/*
 * Builds one object pool per tile kind, layer and background under this object and keeps pointers
 * to them in arrays indexed by enumeration number. Build names and sizes each pool, while AddPool
 * supplies the shared recipe for its objects. What sets a kind apart is a small dress function
 * that adds its component and fills in its fields.
 */
#include "kits/match3/TilePool.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/image/Texture.h"
#include "engine/physics/BoxCollider2D.h"
#include "kits/match3/Tiles.h"

namespace kit::match3 {

// The holder object owns the pool component, and the returned pointer is a plain reference to it.
// The maker captures everything by value, because the pool can call it after this function's
// arguments are gone; its copy of the sprite pointer also keeps the sprite alive.
engine::ObjectPool* TilePool::AddPool(const std::string& name, std::size_t size,
                                      std::function<void(engine::GameObject&)> dress, bool isTile, int sortingOrder) {
    engine::GameObject* holder = engine::GameObject::Create(name + "Pool", &GetGameObject());
    auto& pool = holder->AddComponent<engine::ObjectPool>();
    auto sprite = _sprite;
    pool.Configure(
        [name, dress = std::move(dress), isTile, sortingOrder, sprite](engine::GameObject& parent) {
            engine::GameObject* object = engine::GameObject::Create(name, &parent);
            auto& renderer = object->AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(sprite);
            renderer.SetSortingOrder(sortingOrder);
            if (isTile) {
                object->SetTag(Tile::kTag);
                // The sprite must be set before this, as the collider takes its size from the
                // sprite's bounds.
                const engine::Bounds bounds = renderer.SpriteBounds();
                object->AddComponent<engine::BoxCollider2D>(engine::Vec2{bounds.size.x, bounds.size.y});
            }
            // Layers and backgrounds pass no dress function and stay bare sprites.
            if (dress) dress(*object);
            return object;
        },
        size);
    return &pool;
}

void TilePool::Build(std::size_t perPool) {
    // One sprite serves every pool, so it has to exist before the first AddPool call copies it.
    if (!_sprite) {
        _sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(kSpritePixels, kSpritePixels), "Tile");
    }
    for (int c = 0; c < kColorCount; ++c) {
        const auto color = static_cast<CandyColor>(c);
        const std::string base = std::string(NameOf(color)) + "Candy";
        candies[c] = AddPool(
            base, perPool, [color](engine::GameObject& o) { o.AddComponent<Candy>().color = color; }, true, 0);
        // Special candies get smaller pools. The division drops the remainder and the added one
        // keeps the size above zero: perPool 10 gives 3, and perPool 2 gives 1.
        horizontalStriped[c] = AddPool(
            base + "StripedHorizontal", perPool / 4 + 1,
            [color](engine::GameObject& o) {
                auto& t = o.AddComponent<StripedCandy>();
                t.color = color;
                t.horizontal = true;
            },
            true, 0);
        verticalStriped[c] = AddPool(
            base + "StripedVertical", perPool / 4 + 1,
            [color](engine::GameObject& o) {
                auto& t = o.AddComponent<StripedCandy>();
                t.color = color;
                t.horizontal = false;
            },
            true, 0);
        wrapped[c] = AddPool(
            base + "Wrapped", perPool / 4 + 1,
            [color](engine::GameObject& o) { o.AddComponent<WrappedCandy>().color = color; }, true, 0);
    }
    colorBomb = AddPool(
        "ColorBomb", perPool / 4 + 1, [](engine::GameObject& o) { o.AddComponent<ColorBomb>(); }, true, 0);
    for (int b = 0; b < 3; ++b) {
        const auto type = static_cast<SpecialBlockType>(b);
        // SetType is used instead of writing the field, so that destructable is set along with the
        // type.
        blocks[b] = AddPool(
            std::string(NameOf(type)), perPool / 2 + 1,
            [type](engine::GameObject& o) { o.AddComponent<SpecialBlock>().SetType(type); }, true, 0);
    }
    for (int k = 0; k < 2; ++k) {
        const auto type = static_cast<CollectableType>(k);
        collectables[k] = AddPool(
            std::string(NameOf(type)), 4, [type](engine::GameObject& o) { o.AddComponent<Collectable>().type = type; },
            true, 0);
    }
    // Starts at 1, which leaves layers[0] null for None. Layers sort at -1 and backgrounds at -2,
    // below the tiles at 0.
    for (int e = 1; e < 5; ++e) {
        layers[e] = AddPool(std::string(NameOf(static_cast<ElementType>(e))), perPool / 2 + 1, nullptr, false, -1);
    }
    lightBackground = AddPool("LightBackground", perPool, nullptr, false, -2);
    darkBackground = AddPool("DarkBackground", perPool, nullptr, false, -2);
}

// Null entries are skipped, such as layers[0], so positions in the result don't match enumeration
// numbers. Before Build the result is empty.
std::vector<engine::ObjectPool*> TilePool::All() const {
    std::vector<engine::ObjectPool*> all;
    auto add = [&](engine::ObjectPool* p) {
        if (p) all.push_back(p);
    };
    for (auto* p : candies) add(p);
    for (auto* p : horizontalStriped) add(p);
    for (auto* p : verticalStriped) add(p);
    for (auto* p : wrapped) add(p);
    add(colorBomb);
    for (auto* p : blocks) add(p);
    for (auto* p : collectables) add(p);
    for (auto* p : layers) add(p);
    add(lightBackground);
    add(darkBackground);
    return all;
}

}  // namespace kit::match3
