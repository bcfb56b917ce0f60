#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {

// A particle effect as data: whether it plays, how many particles it has emitted (bursts asked
// with Emit and those of its emission rate while playing, on game time) and how often it was
// started. No particle is simulated or drawn.
class ParticleSystem : public Behaviour {
public:
    void Play();
    // Ends the emission; a later Play starts it again.
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    // A burst of count particles now, playing or not; negative counts add nothing.
    void Emit(int count);
    // Forgets what was emitted.
    void Clear() {
        _emitted = 0;
        _carry = 0.0;
    }

    // Particles per second while playing; negative or non-finite rates count as 0.
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    std::int64_t EmittedCount() const { return _emitted; }
    int PlayCount() const { return _plays; }

protected:
    void Start() override;
    void Update() override;

private:
    bool _playing = false;
    bool _playOnAwake = false;
    float _emissionRate = 0.0f;
    double _carry = 0.0;  // part of a particle owed by the rate
    std::int64_t _emitted = 0;
    int _plays = 0;
};

}  // namespace engine
