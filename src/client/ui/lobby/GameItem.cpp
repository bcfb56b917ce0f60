/*
 * Sets up one catalogue tile, keeps its player count current from the session's updates and passes
 * permitted clicks on. The game's name, compared with a fixed list, decides whether the tile is
 * open; the result is held in _lock, which both click paths check. Initiate may be called again to
 * change the data, while the button listeners are added only once.
 */
#include "client/ui/lobby/GameItem.h"

#include <array>
#include <string_view>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/lobby/GameInfoWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only the letters A to Z, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool GameItem::IsHosted(const std::string& gameName) {
    static constexpr std::array<std::string_view, 4> kHosted{"Brixel", "Ravenshot", "Plopwood", "Kordax"};
    for (std::string_view hosted : kHosted) {
        // Compared exactly, unlike the game ids below: a name in other letter case counts as not
        // hosted.
        if (gameName == hosted) return true;
    }
    return false;
}

void GameItem::Initiate(const ::GameInfoMessage* gameInfo, std::shared_ptr<engine::Sprite> gameLogo,
                        std::shared_ptr<engine::Sprite> howToPlay, GameInfoWindow* gameInfoWindow) {
    if (OnlineText) OnlineText->SetText("");
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { OnUpdateData(data); });
    }
    _gameInfoWindow = gameInfoWindow;
    if (gameInfo) {
        GameInfo = *gameInfo;
        GameName = gameInfo->GameName.value_or("");
    }
    if (gameLogo && GameLogo) GameLogo->SetSprite(std::move(gameLogo));
    if (howToPlay) HowToPlay = std::move(howToPlay);
    // Uses the name kept from an earlier call when no gameInfo was given.
    SetLock(IsHosted(GameName));
    // A tile is initiated once, but a second call must not click twice.
    if (_wired) return;
    _wired = true;
    if (_itemButton) _itemButton->onClick.AddListener(*this, [this] { OnClick(); });
    if (_infoButton) _infoButton->onClick.AddListener(*this, [this] { OnGetInfoClick(); });
}

const std::string& GameItem::GameId() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string kNone;
    return GameInfo.GameId ? *GameInfo.GameId : kNone;
}

void GameItem::SetLock(bool value) {
    // The argument runs opposite to the field: SetLock(true) opens the tile and makes IsLocked()
    // false.
    _lock = !value;
    if (AvailableOnPCText) AvailableOnPCText->GetGameObject().SetActive(!value);
    if (LockGroup) LockGroup->SetActive(!value);
    if (OnlineGroup) OnlineGroup->SetActive(value);
}

void GameItem::OnUpdateData(const SessionDataResponse& data) {
    if (!GetGameObject().ActiveInHierarchy() || !OnlineText) return;
    std::string online = "0";
    if (data.GamesOnlineUsersInfo) {
        for (const GameOnlineUsersInfoMessage& entry : *data.GamesOnlineUsersInfo) {
            // The first entry with this id counts; with no match, or no list at all, the text
            // becomes "0".
            if (entry.GameId && EqualIgnoringCase(*entry.GameId, GameId())) {
                online = std::to_string(entry.OnlineUsers);
                break;
            }
        }
    }
    OnlineText->SetText(online);
}

void GameItem::OnClick() {
    if (!_lock) OnItemClick.Raise(*this);
}

void GameItem::OnGetInfoClick() {
    if (_lock) return;
    if (GameInfoWindow* window = _gameInfoWindow.Get()) {
        window->Show(GameInfo, GameLogo ? GameLogo->GetSprite() : nullptr);
    }
}
