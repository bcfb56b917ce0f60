/*
 * Each click flips one flag, swaps the icon to match and mutes by volume, setting every listed
 * source to 1 or 0.
 */
#include "client/ravenshot/match/SoundButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

void SoundButton::OnClick() {
    const bool wasOn = _soundOn;
    _soundOn = !_soundOn;
    if (engine::ui::Image* icon = Icon.Get()) icon->SetSprite(wasOn ? IconSoundOff : IconSoundOn);
    for (const engine::Ref<engine::AudioSource>& source : AudioSources) {
        if (engine::AudioSource* s = source.Get()) s->SetVolume(_soundOn ? 1.0f : 0.0f);
    }
}
