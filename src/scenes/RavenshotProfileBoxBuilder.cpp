/*
 * Builds the player's profile box, inactive, with a profile tab, a statistics tab and a country
 * chooser laid over both. The widgets are handed to the box component through its fields, and the
 * box also gets a callback that makes one row of the country list on demand. Tab buttons and tab
 * contents are two lists matched by position.
 */
#include "scenes/RavenshotProfileBoxBuilder.h"

#include <string>

#include "client/ravenshot/menu/UserInfoMessageBox.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "client/ravenshot/menu/widgets/CountryItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/Widgets.h"

namespace scenes {

UserInfoMessageBox& BuildProfileBox(engine::Device& device, engine::GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    engine::GameObject& object = ui.Rect("ProfileBox", parent, {0.0f, 0.0f}, {1100.0f, 800.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    object.SetActive(false);
    auto& box = object.AddComponent<UserInfoMessageBox>();
    box.Animated = true;

    // Position in this list has to match ContentContainers: 0 is the profile, 1 the statistics. A
    // new tab must be added to both lists in the same place.
    box.SubWindowButtons.push_back(&ui.Button("ProfileTab", object, {-200.0f, 330.0f}, "PROFILE", {300.0f, 72.0f}));
    box.SubWindowButtons.push_back(&ui.Button("StatsTab", object, {200.0f, 330.0f}, "STATISTICS", {300.0f, 72.0f}));

    engine::GameObject& profile = ui.Fill("Profile", object);
    box.ContentContainers.push_back(&profile);
    box.UserAvatar = &ui.Picture("Avatar", profile, {-380.0f, 130.0f}, {200.0f, 200.0f});
    box.Nickname = &ui.Label("Nickname", profile, {60.0f, 200.0f}, {560.0f, 72.0f});
    box.NicknameInput =
        &ui.Field("NicknameInput", profile, {60.0f, 200.0f}, engine::ui::InputField::ContentType::Standard);
    // The input field shares the nickname label's position, so it starts hidden and the label
    // shows until the name is edited.
    box.NicknameInput->GetGameObject().SetActive(false);
    box.EditNicknameButton = &ui.Button("EditNicknameButton", profile, {420.0f, 200.0f}, "EDIT", {140.0f, 72.0f});
    box.UserCountryIcon = &ui.Picture("Flag", profile, {-120.0f, 90.0f}, {80.0f, 60.0f});
    box.CountryName = &ui.Label("CountryName", profile, {120.0f, 90.0f}, {360.0f, 60.0f});
    box.EditCountryButton = &ui.Button("EditCountryButton", profile, {420.0f, 90.0f}, "CHANGE", {140.0f, 72.0f});
    box.LvlText = &ui.Label("Level", profile, {-120.0f, -20.0f}, {120.0f, 60.0f});
    auto& bar = ui.Picture("ExpBar", profile, {160.0f, -20.0f}, {420.0f, 30.0f});
    auto& filler = bar.GetGameObject().AddComponent<BarFiller>();
    filler.FillImage = &bar;
    box.ExpFiller = &filler;
    box.ExpText = &ui.Label("Experience", profile, {160.0f, -80.0f}, {420.0f, 50.0f});

    engine::GameObject& stats = ui.Fill("Statistics", object);
    // Only the first tab's content starts visible; both fill the same area and would otherwise
    // overlap.
    stats.SetActive(false);
    box.ContentContainers.push_back(&stats);
    // Each row pairs a fixed caption, which nobody needs to keep, with a value label stored in the
    // box. Rows step down by 80, from 150 to -170.
    ui.Label("MatchesLabel", stats, {-200.0f, 150.0f}, {360.0f, 60.0f}, "Matches");
    box.TotalMatchesValue = &ui.Label("Matches", stats, {200.0f, 150.0f}, {360.0f, 60.0f});
    ui.Label("WinRateLabel", stats, {-200.0f, 70.0f}, {360.0f, 60.0f}, "Win rate");
    box.WinRateValue = &ui.Label("WinRate", stats, {200.0f, 70.0f}, {360.0f, 60.0f});
    ui.Label("ShotsLabel", stats, {-200.0f, -10.0f}, {360.0f, 60.0f}, "Shots");
    box.ShotsTotalValue = &ui.Label("Shots", stats, {200.0f, -10.0f}, {360.0f, 60.0f});
    ui.Label("BullsEyeLabel", stats, {-200.0f, -90.0f}, {360.0f, 60.0f}, "Bull's-eyes");
    box.BullsEyeHitsValue = &ui.Label("BullsEyes", stats, {200.0f, -90.0f}, {360.0f, 60.0f});
    ui.Label("MissesLabel", stats, {-200.0f, -170.0f}, {360.0f, 60.0f}, "Misses");
    box.MissesValue = &ui.Label("Misses", stats, {200.0f, -170.0f}, {360.0f, 60.0f});

    // Made after both tab contents, so it lies over whichever one is showing.
    engine::GameObject& popup = ui.Popup("CountryChooser", object);
    box.ChangeCountryPopup = &popup;
    box.CountryChooserCountryIcon = &ui.Picture("Flag", popup, {-200.0f, 330.0f}, {80.0f, 60.0f});
    box.CountryChooserCountryName = &ui.Label("CountryName", popup, {60.0f, 330.0f}, {400.0f, 60.0f});
    box.CancelCountryButton = &ui.Button("CancelButton", popup, {0.0f, -340.0f}, "CANCEL");
    engine::GameObject& list = ui.Rect("Countries", popup, {0.0f, 0.0f}, {900.0f, 560.0f}).GetGameObject();
    // Rows are all created at the same position; this layout group is what stacks them.
    list.AddComponent<engine::ui::VerticalLayoutGroup>();
    box.CountryButtonsContainer = &list;
    // The callback keeps this pointer by value, so it doesn't depend on this function's parameters
    // or on ui, which is gone after the return. The device itself must outlive the box.
    engine::Device* owner = &device;
    // The name serves as both object name and caption. Only the button and the flag picture are
    // wired here; no flag sprite is set, so that is left to the code that asks for the row.
    box.MakeCountryRow = [owner](engine::GameObject& container, const std::string& name) -> CustomUI::CountryItem& {
        // The callback can run when the outer batch has long ended, so it opens its own, which
        // lasts until the row's fields are set.
        engine::Device::AwakeBatch rowBatch(*owner);
        Widgets rows(*owner);
        auto& button = rows.Button(name, container, {0.0f, 0.0f}, name, {860.0f, 64.0f});
        auto& item = button.GetGameObject().AddComponent<CustomUI::CountryItem>();
        item.RowButton = &button;
        item.FlagImage = &rows.Picture("Flag", button.GetGameObject(), {-380.0f, 0.0f}, {64.0f, 48.0f});
        return item;
    };
    return box;
}

}  // namespace scenes
