/*
 * Builds clips whose stored length is finite and not negative: NaN, infinite or negative input
 * becomes 0.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float length)
    : _name(std::move(name)), _length(std::isfinite(length) && length > 0.0f ? length : 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length) {
    return std::make_shared<AudioClip>(std::move(name), length);
}

}  // namespace engine
