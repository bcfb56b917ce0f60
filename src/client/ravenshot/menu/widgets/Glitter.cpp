/*
 * Launches sparkles at a fixed interval while enabled and reuses them through a pool. Each launch
 * takes a hidden sparkle, or makes one if none is hidden, and the end of its flight hides it
 * again. Being inactive is the only mark of a free sparkle, so nothing else may hide one in flight
 * without also ending its tweens.
 */
#include "client/ravenshot/menu/widgets/Glitter.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

engine::Vec3 NormalisedOrZero(engine::Vec3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Too short a vector has no usable direction, and dividing by its length could give infinities
    // or NaN.
    if (length <= 1e-5f) return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

engine::ui::Image* Glitter::MakeParticle() {
    if (!ParticleTemplate) return nullptr;
    engine::ui::Image& particle = ParticleTemplate(GetGameObject());
    // Hidden at once, so that the pool counts it as free until EmitOne shows it.
    particle.GetGameObject().SetActive(false);
    _pool.emplace_back(&particle);
    return &particle;
}

void Glitter::Awake() {
    for (int i = 0; i < InitialPool; ++i) MakeParticle();
}

void Glitter::OnEnable() { _loop = StartTask(Emit()); }

void Glitter::OnDisable() {
    if (_loop.Running()) StopTask(_loop);
}

engine::Task Glitter::Emit() {
    for (;;) {
        // The wait comes first, so the first sparkle appears one interval after enabling.
        co_await engine::Seconds(EmissionRate);
        EmitOne();
    }
}

engine::ui::Image* Glitter::GetFreeParticle() {
    for (auto& particle : _pool) {
        if (particle && !particle->GetGameObject().ActiveSelf()) return particle.Get();
    }
    return MakeParticle();
}

void Glitter::EmitOne() {
    engine::ui::Image* particle = GetFreeParticle();
    if (!particle) return;
    engine::Random& random = engine::Random::Current();
    engine::GameObject& object = particle->GetGameObject();
    engine::Transform& transform = object.GetTransform();
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    // Normalising puts the start on a circle: a draw of (0.3, 0.4) becomes (0.6, 0.8), and with
    // StartRadius 10 the sparkle starts at (6, 8).
    const engine::Vec3 d = NormalisedOrZero({x, y, 0.0f});
    transform.SetLocalPosition({d.x * StartRadius, d.y * StartRadius, 0.0f});
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    object.SetActive(true);
    engine::tween::Kill(&transform);
    engine::tween::Scale(&transform, random.Range(0.25f, 1.0f), 0.15f);
    // One full turn takes 1 / TurnSpeed seconds, so 2 gives half a second, repeated until killed.
    engine::tween::RotateLocal(&transform, engine::Vec3{0.0f, 0.0f, 360.0f}, 1.0f / TurnSpeed)
        .SetRelative()
        .SetLoops(-1, engine::tween::LoopType::Restart);
    const engine::Vec3 p = transform.Position();
    const engine::Vec3 centre = GetGameObject().GetTransform().Position();
    const engine::Vec3 out = NormalisedOrZero({p.x - centre.x, p.y - centre.y, p.z - centre.z});
    // Speed varies by a tenth either way. At MoveSpeed 1 the flight lasts about 0.91 to 1.11
    // seconds, whatever the Distance.
    const float jitter = random.Range(-0.1f * MoveSpeed, 0.1f * MoveSpeed);
    engine::Ref<engine::GameObject> ref(&object);
    engine::tween::Move(&transform, {p.x + Distance * out.x, p.y + Distance * out.y, p.z + Distance * out.z},
                        1.0f / (MoveSpeed + jitter))
        .OnComplete([ref] {
            if (!ref) return;
            // The rotation never ends by itself, so it is killed before the sparkle goes back to
            // the pool.
            engine::tween::Kill(&ref->GetTransform());
            ref->SetActive(false);
        });
}
