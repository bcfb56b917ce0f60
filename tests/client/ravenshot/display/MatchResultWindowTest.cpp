// The result window's reward count-down and experience bar, and its screens per mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/display/MatchResultWindow.h"
#include "client/ravenshot/display/Reward.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace {

// Builds a Reward from bare objects and runs its count-down frame by frame. The objects are
// created without naming a device, so they rely on the scope that the base fixture keeps open.
class RewardViewTest : public rifle_test::RifleDevice {
protected:
    Reward& Make() {
        engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("Reward");
        Reward& reward = object->AddComponent<Reward>();
        reward.Icon =
            &engine::GameObject::Create<engine::RectTransform>("Icon", object)->AddComponent<engine::ui::Image>();
        reward.ValueText =
            &engine::GameObject::Create<engine::RectTransform>("Value", object)->AddComponent<engine::ui::Text>();
        // Each slot gets a sprite of its own, so a wrong index shows up as a different icon.
        for (std::size_t i = 0; i < reward.RewardIcons.size(); ++i) {
            reward.RewardIcons[i] = scenes::SolidSprite("icon" + std::to_string(i), {0, 0, 0, 255});
        }
        return reward;
    }

    // The values shown, one per frame, until the count-down ends.
    std::vector<std::string> Spend(Reward& reward) {
        // The text is read after each step, so the starting number is not in the list. The limit
        // of 100 frames keeps a count-down that never ends from hanging the test.
        std::vector<std::string> shown;
        reward.Spend();
        for (int frame = 0; frame < 100 && reward.Spending(); ++frame) {
            device.Step(1.0 / 60);
            shown.push_back(reward.ValueText->GetText());
        }
        return shown;
    }
};

TEST_F(RewardViewTest, SpendCountsTheShownNumberToZeroOneStepAFrame) {
    struct Case {
        const char* from;
        std::vector<std::string> shown;
    };
    // Each frame takes off a fifth of the number, rounded down but at least 1: 100 - 20 = 80, 80 -
    // 16 = 64, 64 - 12 = 52. A negative number climbs to zero in the same way: -12 + 2 = -10. Text
    // that is no number shows no frames and goes straight to "0".
    const Case cases[] = {
        {"100", {"80", "64", "52", "42", "34", "28", "23", "19", "16", "13", "11",
                 "9",  "8",  "7",  "6",  "5",  "4",  "3",  "2",  "1",  "0"}},
        {"3", {"2", "1", "0"}},
        {"-12", {"-10", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0"}},
        {"ten", {}},
    };
    for (const Case& c : cases) {
        Reward& reward = Make();
        reward.Init(reward.RewardIcons[0], c.from);
        // A value unlike any of the texts shows that the count-down works from the text and leaves
        // Value alone.
        reward.Value = 77;
        EXPECT_EQ(Spend(reward), c.shown) << c.from;
        EXPECT_EQ(reward.ValueText->GetText(), "0");
        EXPECT_EQ(reward.Value, 77);
    }
}

TEST_F(RewardViewTest, InitShowsTheTypesIconAndTheValue) {
    Reward& reward = Make();
    reward.Init(Reward::RewardType::Currency, 250);
    // Currency takes the icon at index 1.
    EXPECT_EQ(reward.Icon->GetSprite(), reward.RewardIcons[1]);
    EXPECT_EQ(reward.ValueText->GetText(), "250");
    EXPECT_EQ(reward.Type, Reward::RewardType::Currency);
    EXPECT_EQ(reward.Value, 250);
}

TEST_F(RewardViewTest, TheExperienceBarCarriesWhatPassesALevelIntoTheNext) {
    const std::int64_t cap = CommonUtils::GetExpCap(0);
    ASSERT_GT(cap, 20);
    struct Case {
        std::int64_t start;
        std::int64_t add;
        bool levelUp;
    };
    // In turn: a plain gain, cap - 5 + 12 = cap + 7 that carries 7 over, a gain that lands exactly
    // on the cap and counts as a level up, and one that stops 5 short of it.
    for (const Case& c :
         {Case{0, 7, false}, Case{cap - 5, 12, true}, Case{cap - 10, 10, true}, Case{cap - 30, 25, false}}) {
        // The bar's value and maximum are measured from the start of the current level, while xp
        // stays the absolute total.
        MatchResultWindow::ExpBar bar{static_cast<float>(c.start - CommonUtils::GetExpToCutOff(c.start)),
                                      static_cast<float>(cap - CommonUtils::GetExpToCutOff(c.start)), c.start, false};
        std::int64_t add = c.add;
        bool passed = false;
        while (add > 0) {
            // Each step takes its share out of add, which is what ends the loop.
            MatchResultWindow::StepExpBar(bar, add);
            // The flag belongs to a single step, so it is gathered here before a later step can
            // clear it.
            passed = passed || bar.levelUp;
        }
        const std::int64_t end = c.start + c.add;
        EXPECT_EQ(bar.xp, end);
        EXPECT_EQ(passed, c.levelUp) << c.start;
        // Recomputed from the final total, so after a level up both the value and the maximum must
        // belong to the new level.
        EXPECT_FLOAT_EQ(bar.value, static_cast<float>(end - CommonUtils::GetExpToCutOff(end))) << c.start;
        EXPECT_FLOAT_EQ(bar.maxValue,
                        static_cast<float>(CommonUtils::GetExpCap(end) - CommonUtils::GetExpToCutOff(end)));
    }
}

TEST(MatchResultWindowTest, TheDecisiveCellIsTheSixth) {
    EXPECT_EQ(MatchResultWindow::ExtractDecisiveResult({1, 2, 3, 4, 5, 7.5f}), 7.5f);
    // Five cells have no index 5, which gives an empty result and not a read past the end.
    EXPECT_EQ(MatchResultWindow::ExtractDecisiveResult({1, 2, 3, 4, 5}), std::nullopt);
}

}  // namespace
