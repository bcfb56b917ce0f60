#pragma once

// The shared seeded generator. Games whose devices must draw the same numbers (board refills,
// bubble colours) reseed it and draw from it, so the algorithm is fixed to the bit; another build
// reproduces it from this note alone (all arithmetic on uint32 unless said otherwise):
//
//   seeding from a 32-bit seed: x = seed; for each state word s[0..3]:
//       x += 0x9E3779B9; z = x; z = (z ^ (z >> 16)) * 0x85EBCA6B; z = (z ^ (z >> 13)) * 0xC2B2AE35;
//       s[i] = z ^ (z >> 16)
//   next() (xoshiro128**): r = rotl(s[1] * 5, 7) * 9; t = s[1] << 9; s[2] ^= s[0]; s[3] ^= s[1];
//       s[1] ^= s[2]; s[0] ^= s[3]; s[2] ^= t; s[3] = rotl(s[3], 11); return r
//   Range(int min, int maxExclusive): min when maxExclusive <= min (no draw), else
//       min + int((uint64(next()) * uint32(maxExclusive - min)) >> 32), the width taken in 64 bits
//   Range(float min, float max): min + (max - min) * float(next() >> 8) * (1.0f / 16777216.0f)
//
// One raw draw per call. Each device has its own generator (Random::Of / Current), seeded with 0
// until a game seeds it, so two devices in one process draw independently.

#include <array>
#include <cstdint>

namespace engine {

class Device;

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Random(std::uint32_t seed = 0) { InitState(seed); }
    // Made by DeviceLocal for a device's shared generator.
    explicit Random(Device&) : Random(0u) {}

    // The current device's generator, or that of the given device.
    static Random& Current();
    static Random& Of(Device& device);

    void InitState(std::uint32_t seed);
    void InitState(int seed) { InitState(static_cast<std::uint32_t>(seed)); }

    std::uint32_t Next() {
        const std::uint32_t r = Rotl(_s[1] * 5u, 7) * 9u;
        const std::uint32_t t = _s[1] << 9;
        _s[2] ^= _s[0];
        _s[3] ^= _s[1];
        _s[1] ^= _s[2];
        _s[0] ^= _s[3];
        _s[2] ^= t;
        _s[3] = Rotl(_s[3], 11);
        return r;
    }

    // From min inclusive to maxExclusive exclusive; min, without a draw, when maxExclusive <= min.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        // The width in 64 bits: max - min may not fit an int.
        const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
        const auto offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * width) >> 32);
        return static_cast<int>(min + offset);
    }
    // From min towards max, max itself excluded (max - min may be negative).
    float Range(float min, float max) {
        return min + (max - min) * static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    }
    // In [0, 1).
    float Value() { return Range(0.0f, 1.0f); }

    State GetState() const { return _s; }
    void SetState(const State& state) { _s = state; }

private:
    static constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    State _s{};
};

}  // namespace engine
