#pragma once

#include "engine/Behaviour.h"

namespace engine {

class Device;

// The ear of the scene (a component on the camera) and the device-wide volume and pause that
// every source's output goes through. The static settings belong to the current device.
class AudioListener : public Behaviour {
public:
    // 0 to 1, default 1.
    static float Volume();
    static float Volume(Device& device);
    static void SetVolume(float volume);
    // While paused, sources hold their playback position.
    static bool Paused();
    static bool Paused(Device& device);
    static void SetPaused(bool paused);
};

}  // namespace engine
