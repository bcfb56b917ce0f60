#pragma once

// A logged-in player on the main window of a client against the local peer, with the start-game
// card of a game shown: the ground of the card's and the lobby's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/NetworkManager.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/StartGameShowConfig.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "engine/Decimal.h"
#include "engine/Log.h"

namespace lobbytest {

using accounttest::Peer;

inline const std::string kCard = "MainWindow/StartGameSubwindow";

inline std::vector<engine::Decimal> Amounts(const std::vector<const char*>& texts) {
    std::vector<engine::Decimal> amounts;
    for (const char* text : texts) amounts.push_back(*engine::Decimal::Parse(text));
    return amounts;
}

class LobbyRoad : public accounttest::MenuRoad {
public:
    LobbyRoad() { userId = peer.AddUser("annabel"); }

    // Logged in on the main window, the default game's card shown.
    void Ready() {
        Start();
        LogIn("annabel", Peer::kPassword, false);
        ASSERT_TRUE(Showing<MainWindow>());
        client->userId = userId;
        ASSERT_TRUE(driver->IsShown(kCard));
    }

    GameInfoCache& Cache(const std::string& name) {
        return *Session().GetNetworkManager()->GetGameInfoCacheByName(name);
    }
    StartGameSubwindow& Card() { return driver->Get<StartGameSubwindow>(kCard, true); }
    // The card shown again on a game, as the grid shows it.
    void ShowCard(const std::string& name) {
        GameInfoCache& cache = Cache(name);
        // Hidden first, as the grid does: a card still hiding takes no show.
        static_cast<IShowableManager&>(Window<MainWindow>()).Hide<StartGameSubwindow>();
        Settle();
        Window<MainWindow>().Show<StartGameSubwindow>(
            std::make_shared<StartGameShowConfig>(ShowType::OnTop, cache.GameInfo, cache.Logo, cache.HowToPlay));
        Settle();
        ASSERT_TRUE(driver->IsShown(kCard));
    }
    // The balance and eligibility the card checks on Play, as the login and the polls set them.
    void SetPlayer(const char* available, bool validForRealMoney) {
        User& user = Session().User();
        MoneyStatusData money = user.GetMoneyStatusData();
        money.Available = *engine::Decimal::Parse(available);
        user.SetMoneyStatusData(money);
        user.IsValidForRealMoney = validForRealMoney;
    }
    // The message box's title and text; empty while it is closed.
    std::pair<std::string, std::string> Message() {
        engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
        if (!box || !box->GetGameObject().ActiveInHierarchy()) return {};
        return {box->Title->GetText(), box->Message->GetText()};
    }
    VelmoraDataManager& Data() { return *VelmoraDataManager::instance(client->device); }
    bool Logged(const std::string& line) {
        for (const auto& entry : client->device.Log().Entries())
            if (entry.text == line) return true;
        return false;
    }

    std::string userId;
};

}  // namespace lobbytest
