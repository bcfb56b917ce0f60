/*
 * Checks how toggles behave inside and outside a group that keeps one of them on. The fixture puts
 * three toggles in a group on the canvas root and logs their changes as index plus sign, so "0-"
 * means that the first went off. Tests change state by clicks or calls, then compare the states
 * and, where order or silence matters, the log.
 */
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::Toggle;
using engine::ui::ToggleGroup;

// Three toggles side by side in one group, the first on.
class Toggles : public uitest::UiTest {
public:
    Toggles() {
        group = &Root()->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object =
                AddImage(std::string("T").append(std::to_string(i)), nullptr, {-200.0f + 200.0f * i, 0}, {100, 100})
                    .GetGameObject();
            Toggle& toggle = object.AddComponent<Toggle>();
            // The state is set before the toggle joins the group and before its listener exists,
            // so the set-up leaves the log empty and starts with only the first toggle on.
            toggle.SetIsOnWithoutNotify(i == 0);
            toggle.SetGroup(group);
            toggle.onValueChanged.AddListener(
                [this, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (Toggle* t : toggles) states.push_back(t->IsOn());
        return states;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
};

TEST_F(Toggles, OneOnAtATime) {
    driver.Click("T2");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The order matters: the toggle that loses its place reports first, then the one that was
    // clicked.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    // Setting the state from code is held to the same rule as a click.
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(Toggles, TheLastOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    driver.Click("T0");
    // Neither a click nor a call may switch off the only active toggle, and the refused attempts
    // must not notify listeners.
    toggles[0]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(events.empty());
    group->SetAllowSwitchOff(true);
    driver.Click("T0");
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(events, std::vector<std::string>{"0-"});
}

TEST_F(Toggles, StartFixesAnInvalidState) {
    // Taking the first two out of the group lets all three be on together, which the group would
    // otherwise prevent. The third stays a member throughout.
    toggles[0]->SetGroup(nullptr);
    toggles[1]->SetGroup(nullptr);
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[1]->SetIsOnWithoutNotify(true);
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[0]->SetGroup(group);
    EXPECT_EQ(States(), (std::vector<bool>{true, true, false})) << "joining while on turns the group's others off";
    // The second toggle was untouched by the first one's joining because it was still outside. Now
    // that it joins while on, the first goes off in turn.
    toggles[1]->SetGroup(group);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // This clears the group even though switching off is not allowed, leaving the invalid state
    // that its start must repair. No frame has been stepped in this test yet, so the start is
    // still to come.
    group->SetAllTogglesOff(false);
    driver.Step();  // the group starts and switches on its longest member
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(Toggles, OutsideAGroupAClickFlips) {
    toggles[2]->SetGroup(nullptr);
    driver.Click("T2");
    driver.Click("T2");
    // The first toggle is on all the while, yet no "0-" appears: a toggle without a group does not
    // affect the others.
    EXPECT_EQ(events, (std::vector<std::string>{"2+", "2-"}));
}

}  // namespace
