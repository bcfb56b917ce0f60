/*
 * Fetches the generator kept per device and expands a 32-bit seed into its four state words.
 */
#include "engine/random/Random.h"

#include "engine/DeviceLocal.h"

namespace engine {

Random& Random::Current() { return DeviceLocal<Random>::Get(); }
Random& Random::Of(Device& device) { return DeviceLocal<Random>::Get(device); }

void Random::InitState(std::uint32_t seed) {
    std::uint32_t x = seed;
    for (std::uint32_t& word : _s) {
        // The four values of x differ and the mixing is one-to-one, so at most one word is zero;
        // an all-zero state would yield only zeros.
        x += 0x9E3779B9u;
        std::uint32_t z = x;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        word = z ^ (z >> 16);
    }
}

}  // namespace engine
