#pragma once

// The menu scene against the local peer, logged in, with the ways into the money windows.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "client/ui/account/MenuRoad.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/cashier/WithdrawWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/ui/Button.h"

namespace cashiertest {

using accounttest::MenuRoad;
using accounttest::Peer;

// A poll reply with these balances and gifts.
inline sandbox::Reply Poll(const std::string& available, const std::string& inPlay, bool depositGift,
                           const std::string& registrationGift) {
    return sandbox::Reply{200, R"({"Data":{"RealMoneyStatus":{"Available":)" + available + R"(,"InPlay":)" + inPlay +
                                   R"(,"MoneyStatus":2},"IsDepositGiftAllowed":)" + (depositGift ? "true" : "false") +
                                   R"(,"RegistrationGift":)" + registrationGift + R"(},"ServerCode":1,"Message":""})"};
}

// An enveloped reply.
inline sandbox::Reply Answer(int code, const nlohmann::json& data, const std::string& message = "") {
    return sandbox::Reply{200, nlohmann::json{{"Data", data}, {"ServerCode", code}, {"Message", message}}.dump()};
}

class CashierRoad : public MenuRoad {
public:
    // Logs a new player in with that much money on the account.
    void LogInWith(const char* money = nullptr) {
        userId = peer.AddUser("cashierplayer");
        if (money) peer.Server().Credit(userId, *engine::Decimal::Parse(money));
        Start();
        LogIn("cashierplayer", Peer::kPassword, false);
        ASSERT_TRUE(Showing<MainWindow>());
        client->userId = userId;
    }
    void OpenCashier() {
        Click("MainWindow/Header/CashierButton");
        ASSERT_TRUE(Showing<CashierWindow>());
    }
    void OpenWithdrawal() {
        OpenCashier();
        Click("CashierWindow/WithdrawButton");
        ASSERT_TRUE(Showing<WithdrawWindow>());
    }
    bool LoadingUp() { return Window<LoadingPopup>().GetGameObject().ActiveSelf(); }
    bool BoxUp() { return ErrorMessage::Instance() && ErrorMessage::Instance()->GetGameObject().ActiveSelf(); }
    std::string BoxTitle() { return Read("MessageBox/Panel/Title"); }
    std::string BoxText() { return Read("MessageBox/Panel/Message"); }
    void CloseBox() { Click("MessageBox/Panel/OkButton"); }
    // Frames of game time until the next poll has been answered.
    void NextPoll() {
        client->Advance(5.5);
        Settle();
    }

    std::string userId;
};

}  // namespace cashiertest
