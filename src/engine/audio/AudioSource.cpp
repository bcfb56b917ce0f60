/*
 * Models playback as a flag and a time, with no sound output, and logs requests as events. Play
 * and Stop reset the time and record; Update advances it by the device's frame delta, then wraps
 * or ends the clip. Enabling and disabling go through Play and Stop, so they leave events too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Device.h"
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN needs its own test, since clamp would hand it back unchanged.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void AudioSource::SetVolume(float volume) { _volume = Clamp01(volume); }

void AudioSource::Play() {
    if (!_clip) {
        return;
    }
    _playing = true;
    _time = 0.0f;
    Record(AudioEventKind::Play, _clip->Name(), 1.0f);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        GetDevice().Log().Warning("AudioSource " + Name() + ": PlayOneShot without a clip");
        return;
    }
    Record(AudioEventKind::OneShot, clip->Name(), std::max(volumeScale, 0.0f));
}

void AudioSource::Stop() {
    _playing = false;
    _time = 0.0f;
    Record(AudioEventKind::Stop, _clip ? _clip->Name() : std::string{}, 0.0f);
}

std::vector<std::string> AudioSource::PlayedClips() const {
    std::vector<std::string> names;
    for (const auto& e : _events) {
        if (e.kind != AudioEventKind::Stop) {
            names.push_back(e.clip);
        }
    }
    return names;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (_playing) {
        Stop();
    }
}

void AudioSource::Update() {
    if (!_playing || AudioListener::Paused(GetDevice())) {
        return;
    }
    _time += GetDevice().Time().DeltaTime();
    const float length = _clip ? _clip->Length() : 0.0f;
    // With no clip or a length of 0 there is no end to reach, so the source keeps playing until
    // stopped.
    if (length <= 0.0f || _time < length) {
        return;
    }
    if (_loop) {
        // Keeps the overshoot: at length 2, a time of 2.5 becomes 0.5.
        _time = std::fmod(_time, length);
    } else {
        // Running out naturally records no Stop event.
        _playing = false;
        _time = 0.0f;
    }
}

void AudioSource::Record(AudioEventKind kind, const std::string& clip, float scale) {
    // Fixed at the time of the request; later volume or mute changes leave recorded events alone.
    const float heard = _mute ? 0.0f : _volume * scale * AudioListener::Volume(GetDevice());
    _events.push_back({kind, clip, heard});
}

}  // namespace engine
