#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Device.h"

namespace engine {

void ParticleSystem::Play() {
    if (!_playing) _carry = 0.0;
    _playing = true;
    ++_plays;
}

void ParticleSystem::Emit(int count) {
    if (count > 0) _emitted += count;
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    _emissionRate = std::isfinite(perSecond) && perSecond > 0.0f ? perSecond : 0.0f;
}

void ParticleSystem::Start() {
    if (_playOnAwake && !_playing) Play();
}

void ParticleSystem::Update() {
    if (!_playing || _emissionRate <= 0.0f) return;
    _carry += static_cast<double>(_emissionRate) * GetDevice().Time().DeltaTime();
    // The frame time is a float: let its rounding not hold back a particle that is due.
    double whole = std::floor(_carry + 1e-6);
    _emitted += static_cast<std::int64_t>(whole);
    _carry -= whole;
}

}  // namespace engine
