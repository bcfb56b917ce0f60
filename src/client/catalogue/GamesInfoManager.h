#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/catalogue/DefaultGameName.h"
#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/OrderedMap.h"
#include "client/services/GameInfoMessage.h"
#include "client/services/GameOptionsResponse.h"
#include "client/services/GeneralAssetInfo.h"
#include "client/services/ResponseData.h"
#include "engine/Task.h"
#include "engine/image/Sprite.h"
#include "engine/web/Request.h"

// Why a catalogue load stopped: a reply that does not decode, one without its data, or a
// catalogue without the default entry. The task that waited for the load ends with it.
class CatalogueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The client of the platform's game catalogue: the general asset information, the catalogue by
// game name and one cache (pictures, table options) per game id.
//
// Its two requests carry only the flags envelope and always the default ids, also while a user
// is logged in; the server certificate is checked against the pinned key.
class GamesInfoManager {
public:
    static constexpr const char* SERVER_API = "/GamesMetadataServices.svc/";

    GamesInfoManager() = default;
    // serverIP is scheme and host ("https://127.0.0.1"), serverPort the service's port text.
    GamesInfoManager(std::string serverIP, std::string serverPort);

    std::string SERVER_IP;
    std::string SERVER_PORT;
    // The catalogue, in the order names first arrived; a later entry of a name replaces it.
    OrderedMap<std::string, ::GameInfoMessage> GameInfos;
    // None until loaded.
    std::optional<::GeneralAssetInfo> GeneralAssetInfo;
    // Set once the catalogue and the default entry's logo download have been handled. Public so
    // that a start-up can be released without a platform in tests of the start.
    bool isInited = false;

    // "GetGeneralAssetInfo" into GeneralAssetInfo. Throws CatalogueError when the reply does
    // not decode or has no data.
    engine::Task LoadGeneralAssetInfo();
    // "GetGamesInfo" into GameInfos. Throws CatalogueError as above.
    engine::Task LoadGameInfo();
    // LoadGameInfo, InitBrixelCache, then isInited.
    engine::Task InitAsync();
    // One cache per entry and the id list, then the default entry's logo. Throws CatalogueError
    // when there is no default entry.
    engine::Task InitBrixelCache();
    // Every entry's logo and how-to-play picture, one after another; then IsReady.
    engine::Task PostInit();
    // Every entry's logo in turn.
    engine::Task InitGameCache();

    bool IsInited() const { return isInited; }
    bool IsReady() const { return _isReady; }

    // The entry of that name; none, with "Wrong game name: " + name logged, when there is none.
    const ::GameInfoMessage* GetInfo(const std::string& gameName) const;
    const OrderedMap<std::string, ::GameInfoMessage>& GetAllInfo() const { return GameInfos; }
    // The game ids in catalogue order.
    const std::vector<std::string>& GetSugestionGameList() const { return _suggestionGamesId; }
    // Look-ups give none for a name or id without an entry.
    GameInfoCache* GetGameInfoCache(const std::string& gameId) const;
    GameInfoCache* GetGameInfoCacheByName(const std::string& gameName) const;
    std::shared_ptr<engine::Sprite> GetLogoByName(const std::string& gameName) const;
    std::shared_ptr<engine::Sprite> GetInstructionByName(const std::string& gameName) const;
    std::shared_ptr<engine::Sprite> GetLogoById(const std::string& gameId) const;

    // Hands a game-options reply to that game's cache; an id without a cache is ignored.
    void SetGameOtions(const std::string& gameId, const ResponseData<GameOptionsResponse>& reply);

    // Texts of the general asset information; none before it has loaded.
    std::optional<std::string> GetGeneralAssetLink() const;
    std::optional<std::string> GetMobileLatestVersionLink() const;
    std::optional<std::string> GetMobileSpecialUpgradeMessage() const;
    // MobileVersion as its numbers; none before loading or when it is not numbers and dots.
    std::optional<std::vector<std::int32_t>> GetLatestMobileVersion() const;

    // The flags-only envelope in declaration order: {"IsWebMobile":false,"IsWeb":false,
    // "IsNativeMobile":true,"IsIPhone":false}.
    static std::string RequestBody();
    // POST of RequestBody to SERVER_IP + ":" + SERVER_PORT + SERVER_API + operation on the
    // current device.
    engine::web::Request CreateRequest(const std::string& operation) const;

private:
    template <class T>
    engine::Task Fetch(std::string operation, std::optional<T>& data);

    GameInfoCache* CacheOfEntry(const std::string& gameName) const;

    OrderedMap<std::string, std::unique_ptr<GameInfoCache>> _gameCacheInfoById;
    std::vector<std::string> _suggestionGamesId;
    bool _isReady = false;
};
