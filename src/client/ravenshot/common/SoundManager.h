#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class Device;
}

// The persistent sound player of the menus and the match.
class SoundManager : public engine::Behaviour {
public:
    enum class Sounds : int {
        Click = 0,
        Coins = 1,
        Dollars = 2,
        GameLost = 3,
        GameWon = 4,
        ItemRecieved = 5,
        LevelUp = 6,
        Experience = 7,
        Wheel = 8,
        Woosh = 9,
        Woosh_1 = 10,
        WooshLow = 11,
        SpinLoop = 12,
        CrateShaking = 13,
        CrateUnlock = 14,
    };

    // Indexed by Sounds; set when the scene builds the manager.
    std::vector<std::shared_ptr<engine::AudioClip>> AudioClips;
    engine::AudioSource* Source = nullptr;

    static SoundManager* Instance();
    // The game's sound player as the start scene makes it: kept across scene loads, with its own
    // source and a clip for every sound.
    static SoundManager& Create(engine::Device& device);
    static const char* NameOf(Sounds sound);
    static void PlaySound(Sounds sound);
    static void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    static void StartSpinLoop(engine::AudioSource& source);
    static void StopSpinLoop(engine::AudioSource& source);
    static void PlayAmbient(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip);
    static void CheckAudioSource();

protected:
    void Awake() override;

private:
    engine::Task FadeOutSound(engine::AudioSource* source);
};
