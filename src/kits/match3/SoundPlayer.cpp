/*
 * Keeps two separate tallies per clip, registrations and plays, plus a bounded history of plays.
 * Registering and removing leave the play tallies alone.
 */
#include "kits/match3/SoundPlayer.h"

#include "engine/DeviceLocal.h"

namespace kit::match3 {

SoundPlayer& SoundPlayer::Current() { return engine::DeviceLocal<SoundPlayer>::Get(); }

SoundPlayer& SoundPlayer::Of(engine::Device& device) { return engine::DeviceLocal<SoundPlayer>::Get(device); }

void SoundPlayer::AddSounds(const std::vector<std::string>& clips) {
    for (const auto& clip : clips) ++_clips[clip];
}

void SoundPlayer::RemoveSounds(const std::vector<std::string>& clips) {
    for (const auto& clip : clips) {
        auto it = _clips.find(clip);
        // A clip added twice needs two removals. The entry must go at zero because HasSound tests
        // for presence, not for the count.
        if (it != _clips.end() && --it->second <= 0) _clips.erase(it);
    }
}

void SoundPlayer::PlaySound(std::string_view clip) {
    auto it = _plays.find(clip);
    if (it == _plays.end()) {
        _plays.emplace(std::string(clip), 1);
    } else {
        ++it->second;
    }
    _history.emplace_back(clip);
    // Each call adds one entry, so dropping one is enough to stay within the limit.
    if (_history.size() > kHistoryLimit) _history.pop_front();
}

int SoundPlayer::PlayCount(std::string_view clip) const {
    auto it = _plays.find(clip);
    return it == _plays.end() ? 0 : it->second;
}

// Registered clips stay.
void SoundPlayer::Clear() {
    _plays.clear();
    _history.clear();
}

}  // namespace kit::match3
