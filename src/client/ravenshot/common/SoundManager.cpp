/*
 * Plays one-shot effects through one manager per device and runs looping sounds on sources that
 * the callers pass in. Create builds the object with its source and clips, and Awake registers it
 * so that the static methods can reach it through Instance. Without a manager PlaySound and
 * StopSpinLoop do nothing, while StartSpinLoop and PlayAmbient still drive the caller's source.
 */
#include "client/ravenshot/common/SoundManager.h"

#include <iterator>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Waits.h"
#include "engine/ui/Camera.h"

namespace {
struct Shared {
    engine::Ref<SoundManager> instance;
};
}  // namespace

SoundManager* SoundManager::Instance() { return engine::DeviceLocal<Shared>::Get().instance.Get(); }

void SoundManager::Awake() {
    engine::DeviceLocal<Shared>::Get().instance = this;
    GetGameObject().DontDestroyOnLoad();
}

const char* SoundManager::NameOf(Sounds sound) {
    // The order must follow the enum, because the value is the index: SpinLoop is 12 and names[12]
    // is "SpinLoop". A negative value becomes a huge size_t, so the one range test below catches
    // it too and gives an empty string.
    static constexpr const char* names[] = {"Click",        "Coins",    "Dollars",    "GameLost",     "GameWon",
                                            "ItemRecieved", "LevelUp",  "Experience", "Wheel",        "Woosh",
                                            "Woosh_1",      "WooshLow", "SpinLoop",   "CrateShaking", "CrateUnlock"};
    const auto index = static_cast<std::size_t>(sound);
    return index < std::size(names) ? names[index] : "";
}

SoundManager& SoundManager::Create(engine::Device& device) {
    engine::GameObject* object = device.CreateObject("SoundManager");
    auto& source = object->AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    auto& manager = object->AddComponent<SoundManager>();
    // CrateUnlock is the last enumerator, so this makes 15 clips, each at the index of its sound.
    // A sound added after it needs a new bound here and a new name in the table.
    for (int i = 0; i <= static_cast<int>(Sounds::CrateUnlock); ++i) {
        manager.AudioClips.push_back(engine::AudioClip::Create(NameOf(static_cast<Sounds>(i))));
    }
    manager.Source = &source;
    return manager;
}

void SoundManager::CheckAudioSource() {
    SoundManager* manager = Instance();
    // A source that is already set is kept. The main camera's source is a fallback, looked up
    // again on later calls while none has been found.
    if (manager == nullptr || manager->Source != nullptr) return;
    if (engine::Camera* camera = engine::Camera::Main()) {
        manager->Source = camera->GetGameObject().GetComponent<engine::AudioSource>();
    }
}

void SoundManager::PlaySound(Sounds sound) {
    CheckAudioSource();
    SoundManager* manager = Instance();
    if (manager == nullptr || manager->Source == nullptr) return;
    const auto index = static_cast<std::size_t>(sound);
    if (index >= manager->AudioClips.size() || manager->AudioClips[index] == nullptr) return;
    manager->Source->PlayOneShot(manager->AudioClips[index]);
}

void SoundManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    CheckAudioSource();
    SoundManager* manager = Instance();
    if (manager == nullptr || manager->Source == nullptr || clip == nullptr) return;
    manager->Source->PlayOneShot(clip);
}

void SoundManager::StartSpinLoop(engine::AudioSource& source) {
    SoundManager* manager = Instance();
    const auto index = static_cast<std::size_t>(Sounds::SpinLoop);
    // If there is no manager or no such index, the source keeps the clip it has and is still
    // started.
    if (manager != nullptr && index < manager->AudioClips.size()) source.SetClip(manager->AudioClips[index]);
    source.SetLoop(true);
    // A finished fade leaves the volume near zero, so it has to be raised again before the next
    // loop.
    source.SetVolume(1.0f);
    source.Play();
}

void SoundManager::StopSpinLoop(engine::AudioSource& source) {
    if (SoundManager* manager = Instance()) manager->StartTask(manager->FadeOutSound(&source));
}

// Lowers the volume by the frame time, one unit per second: from 1.0 with frames of 0.02 s it
// takes about 50 frames to fall below 0.01 and stop. The task keeps the raw pointer across frames,
// so the source must live until the fade ends.
engine::Task SoundManager::FadeOutSound(engine::AudioSource* source) {
    if (!source->IsPlaying()) co_return;
    for (;;) {
        co_await engine::EndOfFrame();
        if (source->Volume() < 0.01f) {
            source->Stop();
            source->SetLoop(false);
            co_return;
        }
        source->SetVolume(source->Volume() - GetDevice().Time().DeltaTime());
        co_await engine::NextFrame();
    }
}

void SoundManager::PlayAmbient(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip) {
    source.SetClip(std::move(clip));
    source.SetLoop(true);
    source.Play();
}
