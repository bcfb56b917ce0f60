/*
 * Builds the information box, inactive, with three answer layouts that share the same bottom row:
 * OK alone, yes and no, or yes, no and cancel. Each layout is a group of its own, while the
 * buttons are filed by meaning across the groups.
 */
#include "scenes/RavenshotMessageBoxBuilder.h"

#include "client/ravenshot/menu/YesNoCancelMessageBox.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

YesNoCancelMessageBox& BuildInfoMessageBox(engine::Device& device, engine::GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    engine::GameObject& object = ui.Rect("InfoMessageBox", parent, {0.0f, 0.0f}, {900.0f, 600.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    object.SetActive(false);
    auto& box = object.AddComponent<YesNoCancelMessageBox>();
    box.Animated = true;
    box.HeaderText = &ui.Label("Header", object, {0.0f, 220.0f}, {820.0f, 90.0f});
    box.MessageText = &ui.Label("Message", object, {0.0f, 20.0f}, {820.0f, 280.0f});

    engine::GameObject& ok = ui.Fill("Ok", object);
    box.PositiveButtons.push_back(&ui.Button("OkButton", ok, {0.0f, -220.0f}, "OK"));
    engine::GameObject& yesNo = ui.Fill("YesNo", object);
    box.PositiveButtons.push_back(&ui.Button("YesButton", yesNo, {-200.0f, -220.0f}, "YES"));
    box.NegativeButtons.push_back(&ui.Button("NoButton", yesNo, {200.0f, -220.0f}, "NO"));
    engine::GameObject& yesNoCancel = ui.Fill("YesNoCancel", object);
    // Narrower than the pair above so that three fit: 260 wide at steps of 300 leaves gaps of 40
    // and ends at 430, inside the box's half width of 450.
    box.PositiveButtons.push_back(&ui.Button("YesButton", yesNoCancel, {-300.0f, -220.0f}, "YES", {260.0f, 72.0f}));
    box.NegativeButtons.push_back(&ui.Button("NoButton", yesNoCancel, {0.0f, -220.0f}, "NO", {260.0f, 72.0f}));
    box.CloseButtons.push_back(&ui.Button("CancelButton", yesNoCancel, {300.0f, -220.0f}, "CANCEL", {260.0f, 72.0f}));
    // The order gives each group its index: 0 OK, 1 yes/no, 2 yes/no/cancel. The button lists
    // don't follow it: NegativeButtons[0] belongs to group 1.
    for (engine::GameObject* group : {&ok, &yesNo, &yesNoCancel}) box.FormatObjects.push_back(group);
    return box;
}

}  // namespace scenes
