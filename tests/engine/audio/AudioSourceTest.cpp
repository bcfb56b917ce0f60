/*
 * Steps a Device by hand and checks what an AudioSource records, whether it counts as playing and
 * how far it has got. The fixture makes its device current before it creates the source, and the
 * tests then change the pause and volume of that device through AudioListener. Sounds are judged
 * by the event list, and the passing of time by Play followed by StepSeconds.
 */
#include "engine/Device.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AudioClip;
using engine::AudioEventKind;
using engine::AudioListener;
using engine::AudioSource;
using engine::Device;

namespace {

class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() : source(MakeSource(device)) {}

    static AudioSource& MakeSource(Device& device) {
        device.MakeCurrent();  // the listener's settings are the current device's
        return device.CreateObject("Speaker")->AddComponent<AudioSource>();
    }

    // The small tolerance keeps rounding from adding a step: ten additions of 0.1 give slightly
    // less than 1.0, which would let an eleventh step through.
    void StepSeconds(double seconds, double step = 0.1) {
        for (double t = 0.0; t < seconds - 1e-9; t += step) {
            device.Step(step);
        }
    }

    // Must stay above source: members are initialised in the order of declaration, and MakeSource
    // uses the device to create the source.
    Device device;
    AudioSource& source;
    std::shared_ptr<AudioClip> click = AudioClip::Create("Click", 0.2f);
    std::shared_ptr<AudioClip> spin = AudioClip::Create("SpinLoop", 1.0f);
    std::shared_ptr<AudioClip> music = AudioClip::Create("Music");
};

TEST_F(AudioSourceTest, RecordsWhatItPlaysInOrder) {
    source.SetClip(spin);
    source.Play();
    source.PlayOneShot(click);
    source.PlayOneShot(click, 0.5f);
    source.Stop();

    // Index 0 is the play, 1 and 2 are the one-shots, 3 is the stop.
    ASSERT_EQ(source.Events().size(), 4u);
    EXPECT_EQ(source.Events()[0].kind, AudioEventKind::Play);
    EXPECT_EQ(source.Events()[1].kind, AudioEventKind::OneShot);
    EXPECT_EQ(source.Events()[3].kind, AudioEventKind::Stop);
    EXPECT_EQ(source.Events()[3].clip, "SpinLoop");
    EXPECT_FLOAT_EQ(source.Events()[2].volume, 0.5f);
    // The stop event carries a clip name too but is no play, so four events give three names.
    EXPECT_EQ(source.PlayedClips(), (std::vector<std::string>{"SpinLoop", "Click", "Click"}));
    EXPECT_FALSE(source.IsPlaying());

    // One-shots leave the clip and the playing state alone.
    source.Play();
    source.PlayOneShot(click);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), spin);
}

TEST_F(AudioSourceTest, NothingToPlayIsNotAPlay) {
    // No clip is set yet, so this leaves neither an event nor a playing state.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(source.Events().empty());
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "PlayOneShot without a clip"));
}

TEST_F(AudioSourceTest, PlaybackEndsWithTheClipUnlessItLoops) {
    source.SetClip(spin);
    source.Play();
    // The clip lasts 1.0 s. Checking at 0.9 and 1.1 s keeps clear of the exact end, where the
    // rounding of the summed steps could decide the result.
    StepSeconds(0.9);
    EXPECT_TRUE(source.IsPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    StepSeconds(2.5);
    EXPECT_TRUE(source.IsPlaying());
    // 2.5 s in a 1 s loop are two full rounds and 0.5 s of the third. The tolerance takes up the
    // rounding of 25 steps.
    EXPECT_NEAR(source.PlaybackTime(), 0.5f, 1e-3f);

    // A clip of unknown length plays until stopped.
    source.SetLoop(false);
    source.SetClip(music);
    source.Play();
    StepSeconds(60.0, 1.0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ThePausedListenerHoldsPlayback) {
    source.SetClip(spin);
    source.Play();
    AudioListener::SetPaused(true);
    // Five times the length of the clip: without the pause it would have ended long before.
    StepSeconds(5.0);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    AudioListener::SetPaused(false);
    // The position was held at 0, so the whole second is still to be played and 1.1 s is enough to
    // end it.
    StepSeconds(1.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumesShapeWhatIsHeard) {
    struct Case {
        bool mute;
        float sourceVolume;
        float listenerVolume;
        float heard;
    };
    // The volumes multiply, as in 0.5 * 0.5 = 0.25, and mute gives 0. Values out of range are
    // limited to 0 and 1: 3.0 is heard as 1, -1.0 as 0, and a listener volume of 7.0 as 1.
    for (const auto& c : std::vector<Case>{{false, 1.0f, 1.0f, 1.0f},
                                           {false, 0.5f, 0.5f, 0.25f},
                                           {true, 1.0f, 1.0f, 0.0f},
                                           {false, 3.0f, 1.0f, 1.0f},
                                           {false, -1.0f, 1.0f, 0.0f},
                                           {false, 1.0f, 7.0f, 1.0f}}) {
        // The source is shared by all rows; without this the events of earlier rows would pile up
        // and index 0 would be the first row's.
        source.ClearEvents();
        source.SetMute(c.mute);
        source.SetVolume(c.sourceVolume);
        AudioListener::SetVolume(c.listenerVolume);
        source.PlayOneShot(click);
        ASSERT_EQ(source.Events().size(), 1u);
        EXPECT_FLOAT_EQ(source.Events()[0].volume, c.heard)
            << c.mute << " " << c.sourceVolume << " " << c.listenerVolume;
    }
}

TEST_F(AudioSourceTest, PlaysOnEnableAndStopsOnDisable) {
    auto* object = device.CreateObject("Ambient");
    // Inactive before the component is added, so that the later activation is what starts
    // playback, with the clip already in place.
    object->SetActive(false);
    auto& ambient = object->AddComponent<AudioSource>();
    ambient.SetClip(music);
    object->SetActive(true);
    EXPECT_TRUE(ambient.IsPlaying());
    object->SetActive(false);
    EXPECT_FALSE(ambient.IsPlaying());
    EXPECT_EQ(ambient.Events().back().kind, AudioEventKind::Stop);

    // Up to here the setting had its default, under which activation started the clip.
    ambient.SetPlayOnAwake(false);
    ambient.ClearEvents();
    object->SetActive(true);
    EXPECT_FALSE(ambient.IsPlaying());
    EXPECT_TRUE(ambient.Events().empty());
}

TEST(AudioListenerTest, EachDeviceHasItsOwnSettings) {
    Device first;
    Device second;
    // The setters take no device and act on the current one, so only first may change; second
    // still reads volume 1 and not paused.
    first.MakeCurrent();
    AudioListener::SetVolume(0.0f);
    AudioListener::SetPaused(true);
    EXPECT_EQ(AudioListener::Volume(first), 0.0f);
    EXPECT_EQ(AudioListener::Volume(second), 1.0f);
    EXPECT_FALSE(AudioListener::Paused(second));
}

}  // namespace
