#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/services/MoneyStatusData.h"
#include "client/services/UserData.h"
#include "engine/Decimal.h"
#include "engine/image/Sprite.h"

namespace engine {
class Prefs;
}

// The logged-in user: the record, the balances, the pictures, the gift and eligibility flags, and
// the session id that was stored for the automatic login.
class User {
public:
    // Reads the stored "session_id" of these prefs once; later writes do not change what
    // GetSessionId returns, so the automatic login uses the id found at launch.
    explicit User(engine::Prefs& prefs);

    // Keeps the record and makes the avatar from its picture (none when it has no picture).
    void SetUserData(::UserData data);
    const ::UserData& UserData() const { return _data; }
    const std::optional<std::string>& GetUserID() const { return _data.Id; }
    void SetUserID(std::optional<std::string> id) { _data.Id = std::move(id); }

    const MoneyStatusData& GetMoneyStatusData() const { return _moneyStatus; }
    void SetMoneyStatusData(const MoneyStatusData& data) { _moneyStatus = data; }
    const engine::Decimal& GetAvailableMoney() const { return _moneyStatus.Available; }
    ::MoneyStatus GetMoneyStatus() const { return _moneyStatus.MoneyStatus; }

    const std::shared_ptr<const engine::Sprite>& GetAvatar() const { return _avatar; }
    void SetAvatar(std::shared_ptr<const engine::Sprite> sprite) { _avatar = std::move(sprite); }
    const std::shared_ptr<const engine::Sprite>& GetFlag() const { return _flag; }
    void SetCountryFlag(std::shared_ptr<const engine::Sprite> sprite) { _flag = std::move(sprite); }

    void SetRegistrationGiftStatus(double amount) { RegGift = amount; }
    void SetDepositGiftAllowed(bool allowed) { DepositGiftAllowed = allowed; }

    // The stored preference, written to storage at once. The id read at launch is unchanged.
    void SetSessionID(const std::string& newSesionID);
    void ClearSessionId();
    const std::string& GetSessionId() const { return _sesionID; }

    // Logout: forgets the record, the balances, the pictures and the flags, and the id read at
    // launch, whose session the logout ended.
    void Forget();

    // Balances of nobody: the platform always sends a status with the login; until then polls say
    // real money.
    static MoneyStatusData NoMoneyStatus();

    engine::Decimal MinimumWithdrawAmount;
    bool IsValidForRealMoney = false;
    double RegGift = 0;
    bool DepositGiftAllowed = false;

private:
    engine::Prefs& _prefs;
    ::UserData _data;
    MoneyStatusData _moneyStatus = NoMoneyStatus();
    std::string _sesionID;
    std::shared_ptr<const engine::Sprite> _avatar;
    std::shared_ptr<const engine::Sprite> _flag;
};
