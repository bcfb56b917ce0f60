/*
 * Checks three lobby widgets on a simulated device: the list of suggested games, the labelled
 * toggle and the paged drag list. Each test builds its widgets under the fixture's root, works
 * them through the driver or by direct calls, and collects what they report through event
 * subscriptions into local vectors. Panels and pages ease into place over device time, so a
 * resting position is checked only after frames have been stepped until the tween or the awaited
 * event is over.
 */
#include <string>
#include <vector>

#include "client/services/GameSearchSuggestionMessage.h"
#include "client/ui/lobby/DragGameList.h"
#include "client/ui/lobby/PlayNowController.h"
#include "client/ui/lobby/SearchedGameItem.h"
#include "client/ui/lobby/ToggleItemController.h"
#include "engine/Decimal.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"
#include "scenes/PlayNowPanelBuilder.h"
#include "scenes/Widgets.h"

namespace {

// Both amounts are dereferenced straight from Parse, so buyIn must be text that it accepts. The
// game id and the prize are the same for every suggestion; the group id is what a test tells them
// apart by.
GameSearchSuggestionMessage Suggestion(const char* group, const char* buyIn, int roomSize) {
    GameSearchSuggestionMessage suggestion;
    suggestion.GameId = "brixel-id";
    suggestion.GroupGameId = group;
    suggestion.BuyIn = *engine::Decimal::Parse(buyIn);
    suggestion.Prize = *engine::Decimal::Parse("1.80");
    suggestion.RoomSize = roomSize;
    return suggestion;
}

class LobbyPanels : public uitest::UiTest {
public:
    // The tween is looked up by the object it moves, so pass the RectTransform whose position is
    // read afterwards.
    void Settle(engine::Object* target) {
        driver.StepUntil([&] { return !engine::tween::IsTweening(target); }, 500);
    }
};

TEST_F(LobbyPanels, PlayNowReusesItsRowsHidesTheSurplusAndAChoiceClosesThePanel) {
    PlayNowController& playNow = scenes::BuildPlayNowPanel(device, *Root());
    playNow.Initiate();
    std::vector<std::string> chosen;
    // A suggestion without a group id would be recorded as an empty string, which matches no
    // choice expected here.
    engine::Subscription selected = playNow.GameSelected.Add(
        [&chosen](const GameSearchSuggestionMessage& game) { chosen.push_back(game.GroupGameId.value_or("")); });

    playNow.UpdateList({Suggestion("g1", "1.00", 2), Suggestion("g2", "5.00", 3), Suggestion("g3", "2.50", 4)});
    ASSERT_EQ(playNow.Rows().size(), 3u);
    EXPECT_EQ(driver.ReadText("PlayNowPanel/GamesCount"), "3");
    EXPECT_EQ(driver.ReadText("SearchedGameItem2/RoomSize"), "3");
    EXPECT_EQ(driver.ReadText("SearchedGameItem2/BuyIn"), "5.00");

    // The address of the first row is kept to prove that the next update refills the same item
    // instead of building another. That update shrinks the list from three suggestions to one:
    // Rows() stays at 3, the count text drops to 1, and the second and third rows are only hidden.
    const SearchedGameItem* first = playNow.Rows()[0].Get();
    playNow.UpdateList({Suggestion("g4", "3.00", 2)});
    ASSERT_EQ(playNow.Rows().size(), 3u) << "rows are kept";
    EXPECT_EQ(playNow.Rows()[0].Get(), first);
    EXPECT_EQ(driver.ReadText("PlayNowPanel/GamesCount"), "1");
    EXPECT_TRUE(driver.IsShown("SearchedGameItem1"));
    EXPECT_FALSE(driver.IsShown("SearchedGameItem2"));
    EXPECT_FALSE(driver.IsShown("SearchedGameItem3"));
    EXPECT_EQ(driver.ReadText("SearchedGameItem1/BuyIn"), "3.00");

    engine::RectTransform& panel = *engine::RectTransform::Of(driver.Get("PlayNowPanel"));
    // Taken before the first press, as the reference for both directions: open means a smaller x
    // than this, closed means exactly this position again.
    const engine::Vec3 closed = panel.LocalPosition();
    ASSERT_NE(driver.Click("PlayNowPanel/ShowOrHideButton"), nullptr);
    Settle(&panel);
    EXPECT_TRUE(playNow.IsOpen());
    EXPECT_LT(panel.LocalPosition().x, closed.x);
    ASSERT_NE(driver.Click("SearchedGameItem1/PlayNowButton"), nullptr);
    EXPECT_EQ(chosen, std::vector<std::string>{"g4"});
    // The choice turns IsOpen off at once, while the panel still has to slide back. The state is
    // therefore checked before Settle and the position after it.
    EXPECT_FALSE(playNow.IsOpen());
    Settle(&panel);
    EXPECT_EQ(panel.LocalPosition(), closed);
    // The next press opens it again.
    ASSERT_NE(driver.Click("PlayNowPanel/ShowOrHideButton"), nullptr);
    EXPECT_TRUE(playNow.IsOpen());
    Settle(&panel);
    EXPECT_LT(panel.LocalPosition().x, closed.x);
}

TEST_F(LobbyPanels, ALabelledToggleReportsItsLabelWhenSwitchedOn) {
    scenes::Widgets ui(device);
    auto& group = Root()->AddComponent<engine::ui::ToggleGroup>();
    std::vector<ToggleItemController*> items;
    for (int k = 0; k < 2; ++k) {
        engine::ui::Toggle& toggle = ui.Toggle("Size" + std::to_string(k), *Root(), {0.0f, 100.0f * k}, "?", false);
        items.push_back(&toggle.GetGameObject().AddComponent<ToggleItemController>());
        // The labels become 2 and 3 (k + 2). The reports must carry these texts, not the "?" each
        // toggle was built with.
        items.back()->SetText(std::to_string(k + 2));
        items.back()->SetToggleGroup(&group);
    }
    std::vector<std::string> reported;
    std::vector<engine::Subscription> listening;
    for (ToggleItemController* item : items) {
        listening.push_back(
            item->OnTogleActive.Add([&reported](const std::string& label) { reported.push_back(label); }));
    }
    items[0]->SetToggle(true);
    // The shared group switches the first toggle off as the second goes on. That change adds no
    // entry, so two calls give exactly two labels.
    items[1]->SetToggle(true);
    EXPECT_EQ(reported, (std::vector<std::string>{"2", "3"})) << "switching off reports nothing";
    EXPECT_FALSE(items[0]->GetToggle()->IsOn());
    // A click reports in the same way as SetToggle: the first toggle, now off, goes on again and
    // adds "2" as the third entry.
    ASSERT_NE(driver.Click("Size0"), nullptr);
    EXPECT_EQ(reported.back(), "2");
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(LobbyPanels, TheDragListEasesOntoTheNearestScreenWidePage) {
    // Three pages on the 1000-pixel screen; the first page's centre is the screen's.
    auto& image = AddImage("Pages", nullptr, {0.0f, 0.0f}, {3000.0f, 800.0f});
    engine::RectTransform& pages = *engine::RectTransform::Of(image.GetGameObject());
    auto& list = image.GetGameObject().AddComponent<DragGameList>();
    const float start = pages.GetTransform().Position().x;
    list.Initiate(pages, 3);
    // The list moves left to bring a later page into view, so the stop points descend: page k
    // rests at start - 1000 * k.
    EXPECT_EQ(list.StopPoints(), (std::vector<float>{start, start - 1000.0f, start - 2000.0f}));
    std::vector<int> reported;
    engine::Subscription pageChange = list.OnPageChange.Add([&reported](int page) { reported.push_back(page); });

    struct Case {
        const char* what;
        float releaseAt;  // world x, from the first page's
        float target;
        int page;
    };
    // A release at -620 is 620 from the first point and 380 from the second, so it goes to page 1;
    // -380 is the mirror image. At -500 both are 500 away and the later page wins. At -1800 the
    // last point is 200 away and the second 800.
    for (const Case& c : std::vector<Case>{
             {"nearer the second point", -620.0f, -1000.0f, 1},
             {"nearer the first point", -380.0f, 0.0f, 0},
             {"halfway: the later point", -500.0f, -1000.0f, 1},
             {"nearer the last point", -1800.0f, -2000.0f, 2},
         }) {
        SCOPED_TRACE(c.what);
        reported.clear();
        engine::Vec3 at = pages.GetTransform().Position();
        at.x = start + c.releaseAt;
        pages.GetTransform().SetPosition(at);
        engine::ui::PointerEventData data;
        // Read before OnEndDrag starts the ease, so that the difference at the report is the
        // length of the ease. Time moves in whole frames, hence the tolerance in that check.
        const double released = device.Time().FrameGameTime();
        list.OnEndDrag(data);
        driver.StepUntil([&] { return !reported.empty(); }, 200);
        EXPECT_EQ(reported, std::vector<int>{c.page});
        EXPECT_NEAR(device.Time().FrameGameTime() - released, 0.5, 0.021) << "reported as the half-second ease ends";
        EXPECT_NEAR(pages.GetTransform().Position().x, start + c.target, 0.01f);
    }

    // A person's drag moves the list by the pointer's movement, but never past either end.
    pages.GetTransform().SetPosition({start, pages.GetTransform().Position().y, 0.0f});
    // The pointer travels from 500 to -120, which is 620 to the left, and the list goes with it.
    // The release then falls as in the first case above and eases to page 1.
    driver.Drag({500.0f, 400.0f}, {-120.0f, 400.0f}, 20);
    EXPECT_NEAR(pages.GetTransform().Position().x, start - 620.0f, 1.0f);
    reported.clear();
    driver.StepUntil([&] { return !reported.empty(); }, 200);
    EXPECT_EQ(reported, std::vector<int>{1});
    driver.Drag({500.0f, 400.0f}, {900.0f, 400.0f}, 20);
    EXPECT_LT(pages.GetTransform().Position().x, start) << "not past the first page";
}

}  // namespace
