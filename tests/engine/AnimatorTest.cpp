/*
 * Runs a small state machine for a tile through fixed frames and checks when it changes state,
 * when a state reports its end and how far its normalised time has come. TileController supplies
 * the states and transitions, and the fixture attaches them to an animator and listens for ended
 * states. Frames advances the device and collects the states it sees, so the expectations come
 * from counting frames of 0.02 s.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Device.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

std::shared_ptr<AnimatorController> TileController() {
    auto c = std::make_shared<AnimatorController>();
    // The defaults keep a new animator in Idle: Speed 0.5 is not above 2, and Level 2 is not 5.
    c->parameters = {
        {"Pressed", Type::Trigger}, {"Falling", Type::Bool}, {"Speed", Type::Float, 0.5f}, {"Level", Type::Int, 2}};
    // Each state has a name, a length in seconds and whether it loops.
    c->states = {{"Idle", 1.0f, true}, {"Press", 0.5f, false}, {"Fall", 1.0f, true},
                 {"Die", 0.4f, false}, {"Fast", 1.0f, true},   {"Top", 1.0f, true}};
    // Press returns to Idle without a condition, once its normalised time reaches 1. Top has no
    // transition of its own, so only the any-state one to Fall leads out of it.
    c->transitions = {
        {"Idle", "Press", {{"Pressed", Mode::If}}},
        {"Press", "Idle", {}, true, 1.0f},
        {AnimatorController::kAnyState, "Fall", {{"Falling", Mode::If}}},
        {"Fall", "Idle", {{"Falling", Mode::IfNot}}},
        {"Idle", "Fast", {{"Speed", Mode::Greater, 2.0f}}},
        {"Fast", "Idle", {{"Speed", Mode::Less, 1.0f}}},
        {"Idle", "Top", {{"Level", Mode::Equals, 5.0f}}},
    };
    return c;
}

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        animator = &device.CreateObject("Tile")->AddComponent<Animator>();
        animator->SetController(TileController());
        subscription = animator->StateEnded().Add([this](const std::string& state) { ended.push_back(state); });
    }
    // Steps frames of 0.02 s and records each state entered.
    void Frames(int count) {
        // The state is sampled after each step and repeats are dropped, so the starting Idle is
        // missing from the list if the first frame already leaves it.
        for (int i = 0; i < count; ++i) {
            device.Step(0.02);
            if (visited.empty() || visited.back() != animator->CurrentState())
                visited.push_back(animator->CurrentState());
        }
    }

    engine::Device device;
    Animator* animator = nullptr;
    std::vector<std::string> ended;
    std::vector<std::string> visited;
    engine::Subscription subscription;
};

TEST_F(AnimatorTest, TriggerMovesTheStateOnce) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetTrigger("Pressed");
    EXPECT_TRUE(animator->GetTrigger("Pressed"));
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Press");
    EXPECT_FALSE(animator->GetTrigger("Pressed"));  // used up
    // Press lasts 0.5 s, then leaves on its exit time; the used trigger does not bring it back.
    Frames(100);
    EXPECT_EQ(visited, (std::vector<std::string>{"Press", "Idle"}));
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, StateEndEventFiresOnce) {
    ASSERT_TRUE(animator->Play("Die"));
    // 19 frames make 0.38 s, which is 0.95 of the 0.4 s state; the twentieth reaches its end.
    Frames(19);
    EXPECT_TRUE(ended.empty());
    EXPECT_NEAR(animator->NormalizedTime(), 0.95f, 1e-4f);
    Frames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Die"}));
    Frames(50);
    EXPECT_EQ(ended, (std::vector<std::string>{"Die"}));
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);  // a state that does not loop stays at its end
    // Played again from its start, it ends again.
    animator->Play("Die");
    Frames(20);
    EXPECT_EQ(ended, (std::vector<std::string>{"Die", "Die"}));
}

TEST_F(AnimatorTest, NormalisedTimeRunsOnGameTime) {
    Frames(10);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f);
    device.Time().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f);
    device.Time().SetTimeScale(1.0f);
    // 0.2 s had passed before the pause, and 45 frames add 0.9 s, giving 1.1 passes of the 1 s
    // state.
    Frames(45);
    // A looping state counts on past 1 and ends its first pass once.
    EXPECT_NEAR(animator->NormalizedTime(), 1.1f, 1e-4f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Idle"}));
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string expected;
    };
    // The cases share one animator and build on each other, so their order matters: Speed 2.5
    // enters Fast, and the next case needs that state for 0.5 to lead back to Idle.
    const std::vector<Case> cases = {
        {"float not above the threshold", [&] { animator->SetFloat("Speed", 2.0f); }, "Idle"},
        {"float above it", [&] { animator->SetFloat("Speed", 2.5f); }, "Fast"},
        {"float below the way back", [&] { animator->SetFloat("Speed", 0.5f); }, "Idle"},
        {"integer equal", [&] { animator->SetInteger("Level", 5); }, "Top"},
        {"from any state", [&] { animator->SetBool("Falling", true); }, "Fall"},
        {"any state does not re-enter", [] {}, "Fall"},
        {"bool cleared", [&] { animator->SetBool("Falling", false); }, "Idle"},
        {"unknown names change nothing",
         [&] {
             // Level is still 5 from an earlier case and would send Idle to Top in this frame, so
             // it has to change first.
             animator->SetInteger("Level", 1);
             animator->SetTrigger("Missing");
             animator->SetFloat("Pressed", 3.0f);  // a trigger, not a float
         },
         "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        Frames(1);
        EXPECT_EQ(animator->CurrentState(), c.expected);
    }
    EXPECT_FALSE(animator->GetTrigger("Pressed"));
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Each unknown name is logged once.
    animator->SetTrigger("Missing");
    int warnings = 0;
    for (const auto& entry : device.Log().Entries()) {
        if (entry.text.find("\"Missing\"") != std::string::npos) ++warnings;
    }
    // SetTrigger was called twice with this name but logs once; Play adds its own entry for the
    // same name.
    EXPECT_EQ(warnings, 2);  // the parameter, and the state asked to play
}

}  // namespace
