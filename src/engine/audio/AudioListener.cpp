/*
 * Keeps one volume and one paused flag per device through DeviceLocal. Reads can name a device or
 * leave the choice to DeviceLocal, while the setters offer only the second way.
 */
#include "engine/audio/AudioListener.h"

#include "engine/DeviceLocal.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct ListenerSettings {
    float volume = 1.0f;
    bool paused = false;
};

ListenerSettings& ListenerOf(Device& device) { return DeviceLocal<ListenerSettings>::Get(device); }
ListenerSettings& ListenerOf() { return DeviceLocal<ListenerSettings>::Get(); }

}  // namespace

float AudioListener::Volume() { return ListenerOf().volume; }
float AudioListener::Volume(Device& device) { return ListenerOf(device).volume; }

void AudioListener::SetVolume(float volume) {
    // NaN is tested first because it fails both of clamp's comparisons and would pass through
    // unchanged.
    ListenerOf().volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::Paused() { return ListenerOf().paused; }
bool AudioListener::Paused(Device& device) { return ListenerOf(device).paused; }

void AudioListener::SetPaused(bool paused) { ListenerOf().paused = paused; }

}  // namespace engine
