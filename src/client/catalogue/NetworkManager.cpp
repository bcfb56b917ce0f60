#include "client/catalogue/NetworkManager.h"

#include <utility>

#include "client/bundles/BundleSceneLoader.h"
#include "client/catalogue/UpdateNotice.h"
#include "client/core/ClientConfig.h"
#include "client/services/RequestData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/ErrorMessage.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/web/RequestOperation.h"

void NetworkManager::Start() {
    StartTask(FirstProbe());
    StartTask(Watchdog());
}

engine::web::Request NetworkManager::ProbeRequest() {
    const ClientConfig config(GetDevice());
    return engine::web::Request::Get(config.ProbeUrl(), {}, config.WebTimeoutSeconds());
}

bool NetworkManager::Reachable(const engine::web::Response& response) {
    return !response.Failed() && response.status < 400;
}

engine::Task NetworkManager::FirstProbe() {
    engine::web::Response response = co_await engine::web::Send(ProbeRequest());
    if (!Reachable(response)) {
        // The start ends here for the run; the watchdog's notice is what the player sees.
        StopStart("the reachability probe failed: " +
                  (response.Failed() ? response.error : "HTTP " + std::to_string(response.status)));
        co_return;
    }
    StartTask(Init());
}

engine::Task NetworkManager::Watchdog() {
    while (true) {
        co_await engine::Seconds(WatchdogSeconds);
        engine::web::Response response = co_await engine::web::Send(ProbeRequest());
        if (Reachable(response)) {
            continue;
        }
        GetDevice().Log().Warning(NetworkErrorText);
        if (!MandatoryNoticeOnScreen()) {
            ShowNotice(NetworkProblemTitle, NetworkErrorText, true);
        }
    }
}

engine::Task NetworkManager::Init() {
    _state = StartState::LoadingCatalogue;
    GamesInfo = std::make_unique<GamesInfoManager>("https://" + VelmoraServices::SERVER_IP(),
                                                   VelmoraServices::GamesMetadataService().Port);
    GamesInfoManager& games = *GamesInfo;
    bool loaded = false;
    co_await Load(games.LoadGeneralAssetInfo(), loaded);
    if (!loaded) {
        co_return;
    }
    if (ApplyVersionRule(*games.GeneralAssetInfo) == UpdateKind::Mandatory) {
        StopStart("the application must be updated");
        co_return;
    }
    co_await Load(games.InitAsync(), loaded);
    if (!loaded) {
        co_return;
    }
    StartTask(PostInit());
}

engine::Task NetworkManager::Load(engine::Task load, bool& loaded) {
    std::string failure;
    try {
        co_await load;
    } catch (const CatalogueError& error) {
        failure = error.what();
    }
    loaded = failure.empty();
    if (!loaded) {
        StopStart(failure);
    }
}

engine::Task NetworkManager::PostInit() {
    _state = StartState::LoadingPictures;
    co_await GamesInfo->PostInit();
    _isReady = true;
    _state = StartState::Ready;
    Bundles = std::make_unique<BundleLoader>();
    const std::optional<std::string> link =
        GamesInfo->GeneralAssetInfo ? GamesInfo->GeneralAssetInfo->GeneralAssetBundleDevLink : std::nullopt;
    if (!link || link->empty()) {
        GetDevice().Log().Warning("NetworkManager: the catalogue names no bundle address; no manifest is loaded");
        co_return;
    }
    engine::Task manifest = Bundles->InitAsync(*link);
    co_await manifest;
}

UpdateKind NetworkManager::ApplyVersionRule(const ::GeneralAssetInfo& info) {
    const ClientConfig config(GetDevice());
    std::string applicationVersion = config.ApplicationVersion();
    std::string problem;
    UpdateKind update = VersionRule::Check(info.MobileVersion.value_or(""), applicationVersion, &problem);
    if (!problem.empty()) {
        GetDevice().Log().Warning("NetworkManager: " + problem + "; no update is asked for");
    }
    const bool isIPhone = RequestData<>{}.IsIPhone;
    const std::string link = info.MobileLatestVersionLink.value_or("");
    if (update == UpdateKind::Optional) {
        ShowNotice(UpdateNotice::Title,
                   UpdateNotice::Choose(info.MobileSpecialUpgradeMessage, UpdateNotice::OptionalText(isIPhone, link)),
                   true);
    } else if (update == UpdateKind::Mandatory) {
        std::string guide = isIPhone ? config.IosGuideUrl() : config.ApkGuideUrl();
        _mandatoryNotice =
            UpdateNotice::Choose(info.MobileSpecialUpgradeMessage, UpdateNotice::MandatoryText(isIPhone, link, guide));
        ShowNotice(UpdateNotice::Title, _mandatoryNotice, false);
    }
    return update;
}

void NetworkManager::StopStart(const std::string& reason) {
    GetDevice().Log().Warning("NetworkManager: the start stops: " + reason);
    _state = StartState::Stopped;
}

void NetworkManager::ShowNotice(const std::string& title, const std::string& message, bool enableOkButton) {
    if (ErrorMessage* box = ErrorMessage::Instance().Get()) {
        box->ShowMessage(title, message, enableOkButton);
    } else {
        GetDevice().Log().Warning("NetworkManager: no message box for the notice: " + title + ": " + message);
    }
}

bool NetworkManager::MandatoryNoticeOnScreen() const {
    ErrorMessage* box = ErrorMessage::Instance().Get();
    return !_mandatoryNotice.empty() && box && box->GetGameObject().ActiveSelf() && box->Message &&
           box->Message->GetText() == _mandatoryNotice;
}

std::vector<std::string> NetworkManager::GetSuggestionGamesId() const {
    return GamesInfo ? GamesInfo->GetSugestionGameList() : std::vector<std::string>{};
}

std::shared_ptr<engine::Sprite> NetworkManager::GetGameLogoByName(const std::string& gameName) const {
    return GamesInfo ? GamesInfo->GetLogoByName(gameName) : nullptr;
}

std::shared_ptr<engine::Sprite> NetworkManager::GetGameInsructionsByName(const std::string& gameName) const {
    return GamesInfo ? GamesInfo->GetInstructionByName(gameName) : nullptr;
}

std::shared_ptr<engine::Sprite> NetworkManager::GetGameLogoByID(const std::string& gameId) const {
    return GamesInfo ? GamesInfo->GetLogoById(gameId) : nullptr;
}

GameInfoCache* NetworkManager::GetGameInfoCache(const std::string& gameId) const {
    return GamesInfo ? GamesInfo->GetGameInfoCache(gameId) : nullptr;
}

GameInfoCache* NetworkManager::GetGameInfoCacheByName(const std::string& gameName) const {
    return GamesInfo ? GamesInfo->GetGameInfoCacheByName(gameName) : nullptr;
}

std::string NetworkManager::BundleNameOf(const std::string& gameName) {
    std::string name;
    for (const char c : gameName) {
        if (c == ' ') continue;
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

void NetworkManager::DownloadSceneAsync(const std::string& gameName) {
    if (!Bundles) {
        GetDevice().Log().Error("BundleLoader not initialized");
        return;
    }
    StartTask(DownloadScene(gameName));
}

engine::Task NetworkManager::DownloadScene(std::string gameName) {
    // An unknown title is logged by the catalogue.
    const ::GameInfoMessage* entry = GamesInfo ? GamesInfo->GetInfo(gameName) : nullptr;
    if (!entry) co_return;
    const std::string link = entry->WebDevGameLink.value_or("");
    const std::string bundleName = BundleNameOf(gameName);
    engine::Task content = Bundles->DownloadBundle(link, bundleName);
    co_await content;
    engine::Task scene = Bundles->DownloadSceneBundle(link, bundleName, BundleSceneLoader::LoadScene);
    co_await scene;
}
