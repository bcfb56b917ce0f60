/*
 * Checks the sound manager and the child resizer on hand-built scene objects. The sound test fills
 * the manager's clip list, plays through its static calls and then steps the device to watch a
 * loop fade on a separate source. The resizer tests build a list under a panel of known height,
 * switch the component on and read the children's heights at once, with no device step between.
 */
#include <gtest/gtest.h>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/common/ChildResizer.h"
#include "client/ravenshot/common/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

class SoundManagerTest : public rifle_test::RifleDevice {};

TEST_F(SoundManagerTest, SoundsPlayOnTheManagersSourceAndTheSpinLoopFadesOut) {
    SoundManager::PlaySound(SoundManager::Sounds::Click);  // no manager: nothing, no error
    engine::GameObject* object = device.CreateObject("Sound");
    auto& manager = object->AddComponent<SoundManager>();
    auto& source = object->AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    // One clip for each enum value up to CrateUnlock, in order, so a sound's number is its index
    // in the list; Coins is therefore expected to play "clip1".
    for (int i = 0; i <= static_cast<int>(SoundManager::Sounds::CrateUnlock); ++i) {
        manager.AudioClips.push_back(engine::AudioClip::Create("clip" + std::to_string(i)));
    }
    manager.Source = &source;
    device.Step(0.0);
    SoundManager::PlaySound(SoundManager::Sounds::Coins);
    SoundManager::PlaySound(SoundManager::Sounds::Coins);
    // Two calls give two entries: a repeated sound is not merged with the one before it.
    EXPECT_EQ(source.PlayedClips(), (std::vector<std::string>{"clip1", "clip1"}));

    engine::AudioSource& spin = device.CreateObject("Wheel")->AddComponent<engine::AudioSource>();
    // Without this the checks of IsPlaying could see the source's own start instead of the spin
    // loop.
    spin.SetPlayOnAwake(false);
    SoundManager::StopSpinLoop(spin);  // silent: nothing
    device.Step(0.1);
    EXPECT_FALSE(spin.IsPlaying());
    SoundManager::StartSpinLoop(spin);
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_TRUE(spin.Loop());
    SoundManager::StopSpinLoop(spin);
    device.Step(0.5);
    // Half a second after the stop the loop is still audible but quieter, so the stop is a fade
    // and not a cut.
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_LT(spin.Volume(), 1.0f);
    // At most 20 x 0.1 = 2 more seconds, so a fade that never ends fails the next check instead of
    // hanging the test.
    for (int i = 0; i < 20 && spin.IsPlaying(); ++i) device.Step(0.1);
    EXPECT_FALSE(spin.IsPlaying());
    EXPECT_FALSE(spin.Loop());
}

class ChildResizerTest : public rifle_test::RifleDevice {
protected:
    // Canvas, then a 300 x 400 panel, then the list, then items of 100 x 50. The height to share
    // is the panel's 400; the list itself gets no size here.
    engine::GameObject* MakeList(int children) {
        engine::GameObject* canvas = device.CreateObject<engine::RectTransform>("Canvas");
        engine::GameObject* parent = device.CreateObject<engine::RectTransform>("Panel", canvas);
        parent->GetTransformAs<engine::RectTransform>()->SetSize({300, 400});
        engine::GameObject* list = device.CreateObject<engine::RectTransform>("List", parent);
        for (int i = 0; i < children; ++i) {
            device.CreateObject<engine::RectTransform>("Item" + std::to_string(i), list)
                ->GetTransformAs<engine::RectTransform>()
                ->SetSize({100, 50});
        }
        return list;
    }
    static float HeightOf(engine::GameObject* list, int child) {
        return list->Children()[static_cast<std::size_t>(child)]->GetTransformAs<engine::RectTransform>()->Size().y;
    }
    // Switched off while the fields are set and on again afterwards, so the sizing runs with these
    // values and not with those the component was added with.
    static void Enable(ChildResizer& resizer, float items) {
        resizer.SetEnabled(false);
        resizer.ItemsToContain = items;
        resizer.Vertical = true;
        resizer.SetEnabled(true);
    }
};

// Expected height is (400 - spacing x whole items) / items: (400 - 10 x 2) / 2 = 190 and (400 - 10
// x 2) / 2.5 = 152. With one child and four asked for, the divisor is 1 + 1 = 2, which gives 200.
TEST_F(ChildResizerTest, ChildrenShareTheParentsHeight) {
    struct Case {
        int children;
        float items;
        float spacing;
        float height;
    };
    const std::vector<Case> cases{
        {3, 2, 0, 200},      // two of them fill the parent
        {3, 2, 10, 190},     // less the spacing between them
        {3, 2.5f, 10, 152},  // the spacing of whole items only
        {1, 4, 0, 200},      // fewer than asked: the list and its one child count
    };
    for (const auto& c : cases) {
        engine::GameObject* list = MakeList(c.children);
        // Added before the resizer, so the spacing is there when the sizing runs; the cases with
        // zero spacing have no layout group at all.
        if (c.spacing > 0) list->AddComponent<engine::ui::VerticalLayoutGroup>().SetSpacing(c.spacing);
        Enable(list->AddComponent<ChildResizer>(), c.items);
        EXPECT_FLOAT_EQ(HeightOf(list, 0), c.height) << c.children << " " << c.items;
    }
}

TEST_F(ChildResizerTest, ALayoutGroupThatSizesTheChildrenIsLeftAlone) {
    engine::GameObject* list = MakeList(3);
    list->AddComponent<engine::ui::VerticalLayoutGroup>().SetChildControlHeight(true);
    Enable(list->AddComponent<ChildResizer>(), 2);
    // Without the group's control over the height it would be 400 / 2 = 200; the items keep the 50
    // they were made with.
    EXPECT_FLOAT_EQ(HeightOf(list, 0), 50);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "left unchanged"));
}

}  // namespace
