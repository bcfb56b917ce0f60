/*
 * Announces a finished table once per end date. A derived reply handler calls ShowBox, which reads
 * the result, compares the end date with the mark stored under its key, and opens the menu's box.
 * The mark is written when the box closes, so a result the player has not closed comes up again.
 */
#include "client/ravenshot/service/FinishedRatingResponse.h"

#include <any>
#include <functional>
#include <vector>

#include "client/ravenshot/app/MenuShell.h"
#include "engine/Device.h"
#include "engine/Prefs.h"

bool FinishedRatingResponse::ShowBox(const nlohmann::json& json) {
    const std::int64_t dateEnd = ReadLong(json, "dateEnd");
    const std::int32_t count = ReadInt(json, "playerCount");
    const std::int32_t position = ReadInt(json, "playerPosition");
    const auto& rewards = ReadArray(json, "reward");
    if (rewards.empty()) throw std::runtime_error("reply member \"reward\" is empty");
    const std::int32_t currency = ReadInt(rewards.at(0), "currency");
    (void)ReadInt(rewards.at(0), "superCurrency");

    // Going through unsigned keeps the low 32 bits, so 4294967301 becomes 5. The mark is only
    // compared for equality, so its sign and size do not matter.
    const auto mark = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(dateEnd)));
    engine::Device* device = &engine::Device::Current();
    if (device->Prefs().GetInt(_key, -1) == mark) return false;
    MenuShell& menu = MenuShell::Of(*device);
    // Without a box handler nothing is marked, and a later reply can still announce the result.
    if (!menu.showMessageBox) return false;
    // The key is copied because the box may be closed after this reply object is gone. The
    // explicit std::function type matters too: std::any would otherwise hold the lambda's own
    // type.
    std::function<void()> onClose = [device, key = _key, mark] { device->Prefs().SetInt(key, mark); };
    menu.showMessageBox(MenuShell::MessageBoxType::TournamentEnd,
                        std::vector<std::any>{_title, position, count, currency, onClose});
    return true;
}
