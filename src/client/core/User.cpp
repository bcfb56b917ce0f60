#include "client/core/User.h"

#include <utility>

#include "client/core/Globals.h"
#include "client/ui/framework/ImageUtility.h"
#include "engine/Prefs.h"

User::User(engine::Prefs& prefs) : _prefs(prefs), _sesionID(prefs.GetString(Tarnwick::Globals::SESSION_ID, "")) {}

MoneyStatusData User::NoMoneyStatus() {
    MoneyStatusData none;
    none.MoneyStatus = ::MoneyStatus::Real;
    return none;
}

void User::SetUserData(::UserData data) {
    _data = std::move(data);
    // A record without a picture has no avatar; bytes that do not decode still give one, blank.
    if (_data.Picture && !_data.Picture->empty()) {
        _avatar = ImageUtility::GetSpriteFromByte(*_data.Picture);
    } else {
        _avatar = nullptr;
    }
}

void User::SetSessionID(const std::string& newSesionID) {
    _prefs.SetString(Tarnwick::Globals::SESSION_ID, newSesionID);
    _prefs.Save();
}

void User::ClearSessionId() {
    _prefs.DeleteKey(Tarnwick::Globals::SESSION_ID);
    // Saved at once too: a crash after a logout must not bring the automatic login back.
    _prefs.Save();
}

void User::Forget() {
    _data = {};
    _moneyStatus = NoMoneyStatus();
    _sesionID = "";
    _avatar = nullptr;
    _flag = nullptr;
    MinimumWithdrawAmount = {};
    IsValidForRealMoney = false;
    RegGift = 0;
    DepositGiftAllowed = false;
}
