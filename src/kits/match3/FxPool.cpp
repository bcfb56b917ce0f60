/*
 * Builds one object pool per effect and plays effects from them with a cap on how many are out.
 * Build must run before Play, which finds a pool's list of live effects by the pool's place in the
 * build order. _order and _live therefore grow together and keep matching indices.
 */
#include "kits/match3/FxPool.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"

namespace kit::match3 {

engine::ObjectPool* FxPool::AddPool(const std::string& name) {
    engine::GameObject* holder = engine::GameObject::Create(name + "Pool", &GetGameObject());
    auto& pool = holder->AddComponent<engine::ObjectPool>();
    pool.Configure(
        [name](engine::GameObject& parent) {
            engine::GameObject* object = engine::GameObject::Create(name, &parent);
            object->AddComponent<engine::ParticleSystem>().SetPlayOnAwake(false);
            return object;
        },
        2);
    _order.push_back(&pool);
    _live.emplace_back();
    return &pool;
}

void FxPool::Build() {
    spawnParticles = AddPool("SpawnParticles");
    auto names = GameConfiguration::TileKindNames();
    for (std::size_t i = 0; i < names.size(); ++i) tileExplosions[i] = AddPool(std::string(names[i]) + "Explosion");
    // Starts at 1 because 0 is None, so that slot stays null and Play answers it with null.
    for (int e = 1; e < 5; ++e) {
        elementExplosions[e] = AddPool(std::string(NameOf(static_cast<ElementType>(e))) + "Explosion");
    }
    collectableExplosion = AddPool("CollectableExplosion");
}

std::vector<engine::ObjectPool*> FxPool::All() const { return _order; }

engine::GameObject* FxPool::Play(engine::ObjectPool* pool, engine::Vec3 position) {
    if (!pool) return nullptr;
    auto at = std::find(_order.begin(), _order.end(), pool);
    if (at == _order.end()) return nullptr;
    // References whose object is gone are dropped from the front first, so the oldest effect taken
    // back below is one that still exists.
    auto& live = _live[static_cast<std::size_t>(at - _order.begin())];
    while (!live.empty() && !live.front().Get()) live.pop_front();
    if (live.size() >= kLive) {
        pool->ReturnObject(live.front().Get());
        live.pop_front();
    }
    engine::GameObject* effect = pool->GetObject();
    if (!effect) return nullptr;
    effect->GetTransform().SetPosition(position);
    for (auto* particles : effect->GetComponentsInChildren<engine::ParticleSystem>()) particles->Play();
    live.emplace_back(effect);
    return effect;
}

void FxPool::ForgetLive() {
    // The deques themselves stay, one per pool, or the indices would no longer match _order.
    for (auto& live : _live) live.clear();
}

}  // namespace kit::match3
