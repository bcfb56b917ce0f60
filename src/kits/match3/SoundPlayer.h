#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Device;
}

namespace kit::match3 {

// The device's sound player as data: the clips the scene registered, and what was played.
class SoundPlayer {
public:
    static constexpr std::size_t kHistoryLimit = 256;

    static SoundPlayer& Current();
    static SoundPlayer& Of(engine::Device& device);

    void AddSounds(const std::vector<std::string>& clips);
    void RemoveSounds(const std::vector<std::string>& clips);
    bool HasSound(std::string_view clip) const { return _clips.find(clip) != _clips.end(); }
    // A clip nobody registered is still counted: the player shows what the game asked for.
    void PlaySound(std::string_view clip);

    int PlayCount(std::string_view clip) const;
    // The newest plays, oldest first.
    const std::deque<std::string>& History() const { return _history; }
    void Clear();

private:
    std::map<std::string, int, std::less<>> _clips;
    std::map<std::string, int, std::less<>> _plays;
    std::deque<std::string> _history;
};

}  // namespace kit::match3
