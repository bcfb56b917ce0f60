#pragma once

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioEventKind { Play, OneShot, Stop };

// One thing a source was asked to do, kept so that tests can check the sounds.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;     // empty for a stop without a clip
    float volume = 0.0f;  // what would be heard: source volume x one-shot scale x listener volume, 0 when muted
};

// A sound source as data. Play runs the source's clip (looping or once); a clip of known length
// that does not loop stops playing when that much game time has passed (held while the listener
// is paused). One-shots overlap and leave the clip and IsPlaying alone. A source plays its clip
// when enabled if playOnAwake is on, and stops when disabled, as a sound source does.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    // 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    // Plays the clip from its start; without a clip nothing plays.
    void Play();
    // Plays the clip once over whatever else plays; a null clip plays nothing and is logged.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the clip.
    float PlaybackTime() const { return _time; }

    const std::vector<AudioEvent>& Events() const { return _events; }
    // The clip names of every Play and one-shot, in order.
    std::vector<std::string> PlayedClips() const;
    void ClearEvents() { _events.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Record(AudioEventKind kind, const std::string& clip, float scale);

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    bool _mute = false;
    float _volume = 1.0f;
    bool _playOnAwake = true;
    bool _playing = false;
    float _time = 0.0f;
    std::vector<AudioEvent> _events;
};

}  // namespace engine
