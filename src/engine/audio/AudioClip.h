#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound as data: nothing is heard, sources record what they play by the clip's name.
class AudioClip {
public:
    // length in seconds; 0 when unknown: such a clip plays until it is stopped.
    static std::shared_ptr<AudioClip> Create(std::string name, float length = 0.0f);

    AudioClip(std::string name, float length);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }

private:
    std::string _name;
    float _length;
};

}  // namespace engine
