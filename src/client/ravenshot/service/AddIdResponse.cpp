/*
 * Shows a reward message when the reply's "reward" is true, choosing the text by a flag in the
 * device's prefs. Without a message handler nothing is shown and the flag stays as it was.
 */
#include "client/ravenshot/service/AddIdResponse.h"

#include "client/ravenshot/app/MenuShell.h"
#include "client/ravenshot/data/Globals.h"
#include "engine/Device.h"
#include "engine/Prefs.h"

void AddIdResponse::HandleData(const nlohmann::json& json) {
    if (!ReadBool(json, "reward")) return;
    MenuShell& menu = MenuShell::Current();
    if (!menu.showInfoMessage) return;
    engine::Prefs& prefs = engine::Device::Current().Prefs();
    const std::string key(Misc::Globals::FBRewardKey);
    if (prefs.GetInt(key) == 1) {
        menu.showInfoMessage("Reward", "You have already collected your reward.", MenuShell::MessageBoxFormat::Ok, true,
                             nullptr, nullptr);
        return;
    }
    engine::Device* device = &engine::Device::Current();
    // The flag is written by the callback given to the box, not here. The key is captured by value
    // because the callback can outlive this call.
    menu.showInfoMessage(
        "Reward", "You are rewarded 10 dollars for FB login!", MenuShell::MessageBoxFormat::Ok, false,
        [device, key] { device->Prefs().SetInt(key, 1); }, nullptr);
}
