#include "client/core/User.h"

#include <utility>

#include "client/core/Globals.h"
#include "engine/Prefs.h"
#include "engine/image/Texture.h"

namespace {

// The whole picture as a sprite; none when there are no bytes. Bytes that do not decode leave
// the small blank texture (the reason is in the device log), as a broken picture shows.
std::shared_ptr<const engine::Sprite> SpriteFromBytes(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes || bytes->empty()) return nullptr;
    auto texture = std::make_shared<engine::Texture>(2, 2);
    texture->LoadImage(*bytes);
    return engine::Sprite::FromTexture(std::move(texture));
}

}  // namespace

User::User(engine::Prefs& prefs) : _prefs(prefs) {
    _sesionID = "";
    _sesionID = _prefs.GetString(Tarnwick::Globals::SESSION_ID, "");
}

MoneyStatusData User::NoMoneyStatus() {
    MoneyStatusData none;
    none.MoneyStatus = ::MoneyStatus::Real;
    return none;
}

void User::SetUserData(::UserData data) {
    _data = std::move(data);
    _avatar = SpriteFromBytes(_data.Picture);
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
