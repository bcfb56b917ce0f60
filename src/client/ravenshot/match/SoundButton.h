#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

// Mutes and unmutes the match's sounds from one button; the choice lasts for the scene only.
class SoundButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> Icon;
    std::shared_ptr<engine::Sprite> IconSoundOn;
    std::shared_ptr<engine::Sprite> IconSoundOff;
    std::vector<engine::Ref<engine::AudioSource>> AudioSources;

    bool SoundOn() const { return _soundOn; }
    void OnClick();

private:
    bool _soundOn = true;
};
