/*
 * Fetches the game catalogue and the general asset info from the platform and keeps a
 * GameInfoCache per game id. InitAsync has to run first: it fills GameInfos, builds the caches
 * from it and loads the default game's logo. PostInit and InitGameCache then go through the same
 * entries for the remaining pictures. A reply that cannot be used throws CatalogueError, while a
 * picture that fails to download or decode is just logged by its cache.
 */
#include "client/catalogue/GamesInfoManager.h"

#include <utility>

#include "client/catalogue/VersionRule.h"
#include "client/core/ClientConfig.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/services/GamesInfoResponseMessage.h"
#include "client/services/RequestData.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/json/Reader.h"
#include "engine/web/RequestOperation.h"

GamesInfoManager::GamesInfoManager(std::string serverIP, std::string serverPort)
    : SERVER_IP(std::move(serverIP)), SERVER_PORT(std::move(serverPort)) {}

// The flags are the defaults of a fresh RequestData. The text can be joined by hand because the
// values are bare true or false and need no escaping.
std::string GamesInfoManager::RequestBody() {
    // Its own writer: the flags in declaration order, not the services' ordinal order.
    const RequestData<> flags;
    auto flag = [](bool on) { return on ? "true" : "false"; };
    return std::string("{\"IsWebMobile\":") + flag(flags.IsWebMobile) + ",\"IsWeb\":" + flag(flags.IsWeb) +
           ",\"IsNativeMobile\":" + flag(flags.IsNativeMobile) + ",\"IsIPhone\":" + flag(flags.IsIPhone) + "}";
}

// Only the port gets a separator; the slashes around SERVER_API have to be part of that constant
// or of the operation.
engine::web::Request GamesInfoManager::CreateRequest(const std::string& operation) const {
    engine::Device& device = engine::Device::Current();
    const ClientConfig config(device);
    engine::web::Request request = engine::web::Request::Post(SERVER_IP + ":" + SERVER_PORT + SERVER_API + operation,
                                                              RequestBody(), "application/json",
                                                              {{"velmorasessionid", config.DefaultSessionId()},
                                                               {"velmorauserid", config.DefaultUserId()},
                                                               {"Content-type", "application/json"}},
                                                              config.WebTimeoutSeconds());
    // Fetch builds its requests here, so each one carries this certificate check before it is
    // sent.
    request.validator = CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(device)).Validator();
    return request;
}

// Returning without an exception means data holds a value, so callers may dereference it
// unchecked. It refers to a local of the awaiting coroutine, which stays alive while this one is
// suspended.
template <class T>
engine::Task GamesInfoManager::Fetch(std::string operation, std::optional<T>& data) {
    engine::web::Response response = co_await engine::web::Send(CreateRequest(operation));
    // A failed transfer leaves no text, which does not decode: the reason is in the log already.
    auto reply = engine::json::Decode<ResponseData<T>>(response.Text());
    if (reply.Undecodable()) {
        throw CatalogueError("The reply of " + operation + " does not decode: " + reply.error);
    }
    if (!reply.value || !reply.value->Data) {
        throw CatalogueError("The reply of " + operation + " carries no data");
    }
    data = std::move(*reply.value->Data);
}

engine::Task GamesInfoManager::LoadGeneralAssetInfo() {
    // The leading colons name the type, as the member of the same name hides it here. Loading into
    // a local means that a throw leaves the member as it was.
    std::optional<::GeneralAssetInfo> info;
    co_await Fetch("GetGeneralAssetInfo", info);
    GeneralAssetInfo = std::move(info);
}

engine::Task GamesInfoManager::LoadGameInfo() {
    std::optional<GamesInfoResponseMessage> catalogue;
    co_await Fetch("GetGamesInfo", catalogue);
    if (!catalogue->Games) {
        throw CatalogueError("The reply of GetGamesInfo carries no games");
    }
    engine::Log& log = engine::Device::Current().Log();
    for (::GameInfoMessage& game : *catalogue->Games) {
        if (!game.GameName) {
            // Nothing could find it: the catalogue is keyed by name.
            log.Warning("The catalogue entry " + game.GameId.value_or("(no id)") + " has no name and is left out");
            continue;
        }
        // The key is copied out first, because the entry it comes from is moved in the next call.
        std::string name = *game.GameName;
        GameInfos.Set(std::move(name), std::move(game));
    }
}

// The order matters, since the caches are built from the entries just loaded. A throw from either
// step skips the flag, so isInited is set only once the catalogue and the default game's cache are
// there.
engine::Task GamesInfoManager::InitAsync() {
    co_await LoadGameInfo();
    co_await InitBrixelCache();
    isInited = true;
}

engine::Task GamesInfoManager::InitBrixelCache() {
    for (const auto& [name, game] : GameInfos) {
        if (!game.GameId) {
            engine::Device::Current().Log().Warning("The catalogue entry " + name + " has no id and gets no cache");
            continue;
        }
        // The cache gets its own copy of the entry, so GameInfos stays intact and later changes to
        // one do not reach the other.
        _gameCacheInfoById.Set(*game.GameId, std::make_unique<GameInfoCache>(game));
        _suggestionGamesId.push_back(*game.GameId);
    }
    // Null when the entry is absent and also when it has no id, since such an entry got no cache
    // above. Either way start-up ends with the exception.
    GameInfoCache* brixel = CacheOfEntry(DefaultGameName);
    if (brixel == nullptr) {
        throw CatalogueError(std::string("The catalogue has no entry \"") + DefaultGameName + "\"");
    }
    // Only this logo is waited for here, so start-up does not depend on the number of games.
    co_await brixel->Initiate(false);
}

// Downloads run one after another, the logo and then the how-to-play picture of each game, so the
// total time is the sum of them all. The default game's logo is requested again, as Initiate does
// not look for an existing picture.
engine::Task GamesInfoManager::PostInit() {
    // GameInfos has to stay unchanged until the loop ends, because its position in the catalogue
    // is kept across each download.
    for (const auto& entry : GameInfos) {
        GameInfoCache* cache = CacheOfEntry(entry.first);
        if (cache == nullptr) {
            continue;
        }
        co_await cache->Initiate(false);
        co_await cache->PostInit();
    }
    // Says that each entry has been tried, not that each picture is there: a failed download is
    // logged and the loop goes on.
    _isReady = true;
}

// The logos alone, without the how-to-play pictures; it leaves _isReady untouched.
engine::Task GamesInfoManager::InitGameCache() {
    for (const auto& entry : GameInfos) {
        if (GameInfoCache* cache = CacheOfEntry(entry.first)) {
            co_await cache->Initiate(false);
        }
    }
}

// Unlike CacheOfEntry, which passes over an unknown name quietly, this logs it as an error. The
// entry stays owned by GameInfos, so callers must check for null and not delete it.
const ::GameInfoMessage* GamesInfoManager::GetInfo(const std::string& gameName) const {
    const ::GameInfoMessage* info = GameInfos.Find(gameName);
    if (info == nullptr) {
        engine::Device::Current().Log().Error("Wrong game name: " + gameName);
    }
    return info;
}

// Lends the pointer: the map's unique_ptr keeps ownership, so it is good only while that cache
// stays in the map.
GameInfoCache* GamesInfoManager::GetGameInfoCache(const std::string& gameId) const {
    const std::unique_ptr<GameInfoCache>* cache = _gameCacheInfoById.Find(gameId);
    return cache ? cache->get() : nullptr;
}

// Scans the caches for the first one with that name, at a cost that grows with the catalogue.
// CacheOfEntry gets there with two lookups, from name to entry and from its id to the cache.
GameInfoCache* GamesInfoManager::GetGameInfoCacheByName(const std::string& gameName) const {
    for (const auto& entry : _gameCacheInfoById) {
        if (entry.second->GameName == gameName) {
            return entry.second.get();
        }
    }
    return nullptr;
}

// Null in three cases: the name is not in the catalogue, its entry has no id, or no cache was
// built for that id yet.
GameInfoCache* GamesInfoManager::CacheOfEntry(const std::string& gameName) const {
    const ::GameInfoMessage* info = GameInfos.Find(gameName);
    return info && info->GameId ? GetGameInfoCache(*info->GameId) : nullptr;
}

// Null stands both for an unknown game and for a logo that has not arrived, so a caller cannot
// tell them apart.
std::shared_ptr<engine::Sprite> GamesInfoManager::GetLogoByName(const std::string& gameName) const {
    GameInfoCache* cache = CacheOfEntry(gameName);
    return cache ? cache->Logo : nullptr;
}

std::shared_ptr<engine::Sprite> GamesInfoManager::GetInstructionByName(const std::string& gameName) const {
    GameInfoCache* cache = CacheOfEntry(gameName);
    return cache ? cache->HowToPlay : nullptr;
}

std::shared_ptr<engine::Sprite> GamesInfoManager::GetLogoById(const std::string& gameId) const {
    GameInfoCache* cache = GetGameInfoCache(gameId);
    return cache ? cache->Logo : nullptr;
}

// Options for an id without a cache are dropped without a log entry.
void GamesInfoManager::SetGameOtions(const std::string& gameId, const ResponseData<GameOptionsResponse>& reply) {
    if (GameInfoCache* cache = GetGameInfoCache(gameId)) {
        cache->SetGameOtions(reply);
    }
}

// Empty before LoadGeneralAssetInfo has succeeded as well as when the platform sent no such link;
// the two getters below work alike.
std::optional<std::string> GamesInfoManager::GetGeneralAssetLink() const {
    return GeneralAssetInfo ? GeneralAssetInfo->GeneralAssetBundleDevLink : std::nullopt;
}

std::optional<std::string> GamesInfoManager::GetMobileLatestVersionLink() const {
    return GeneralAssetInfo ? GeneralAssetInfo->MobileLatestVersionLink : std::nullopt;
}

std::optional<std::string> GamesInfoManager::GetMobileSpecialUpgradeMessage() const {
    return GeneralAssetInfo ? GeneralAssetInfo->MobileSpecialUpgradeMessage : std::nullopt;
}

// Without the info or its version text there is nothing to parse and the result is none. Otherwise
// the outcome is whatever VersionRule::Parse makes of the text, worked out anew on each call.
std::optional<std::vector<std::int32_t>> GamesInfoManager::GetLatestMobileVersion() const {
    if (!GeneralAssetInfo || !GeneralAssetInfo->MobileVersion) {
        return std::nullopt;
    }
    return VersionRule::Parse(*GeneralAssetInfo->MobileVersion);
}
