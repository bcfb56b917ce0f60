#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/bundles/BundleLoader.h"
#include "client/catalogue/GamesInfoManager.h"
#include "client/catalogue/VersionRule.h"
#include "engine/Behaviour.h"
#include "engine/Task.h"
#include "engine/image/Sprite.h"
#include "engine/web/Request.h"
#include "engine/web/Response.h"

// Connectivity and the start of the catalogue, on the boot object. At start it probes the
// network once; only a probe that succeeds leads on to the general asset information, the
// version rule and the catalogue, whose pictures then load in the background. A watchdog probes
// again 7 s of game time after each check for the whole run and shows "Network Problem" when the
// network is down. Other parts run their long-lived tasks on this behaviour, as it outlives
// every scene.
//
// Settings: "probeUrl", "applicationVersion" (default "1.0.0"), "iosGuideUrl" and
// "apkGuideUrl" (the installation-guide pages the mandatory update links to), and those of the
// web-service client for the server's address, pinned key and default ids.
class NetworkManager : public engine::Behaviour {
public:
    enum class StartState { Probing, Stopped, LoadingCatalogue, LoadingPictures, Ready };

    static constexpr double WatchdogSeconds = 7.0;
    static constexpr const char* NetworkProblemTitle = "Network Problem";
    static constexpr const char* NetworkErrorText = "Network Error.\nPlease check your internet connection!";

    // None until the first probe has succeeded.
    std::unique_ptr<GamesInfoManager> GamesInfo;
    // Made at the end of the background start, which then loads the bundle manifest.
    std::unique_ptr<BundleLoader> Bundles;

    bool IsInited() const { return GamesInfo && GamesInfo->IsInited(); }
    // Every catalogue picture has been handled.
    bool IsReady() const { return _isReady; }
    StartState State() const { return _state; }

    // A copy of the catalogue's game ids, in catalogue order.
    std::vector<std::string> GetSuggestionGamesId() const;
    // Look-ups of the catalogue client; none before it exists or for an unknown name or id.
    std::shared_ptr<engine::Sprite> GetGameLogoByName(const std::string& gameName) const;
    std::shared_ptr<engine::Sprite> GetGameInsructionsByName(const std::string& gameName) const;
    std::shared_ptr<engine::Sprite> GetGameLogoByID(const std::string& gameId) const;
    GameInfoCache* GetGameInfoCache(const std::string& gameId) const;
    GameInfoCache* GetGameInfoCacheByName(const std::string& gameName) const;

    // Downloads the game's content and scene bundles one after the other and loads the scene;
    // before the bundle loader exists it logs "BundleLoader not initialized" and does nothing.
    void DownloadSceneAsync(const std::string& gameName);
    // The title without spaces, in lower case: "Brixel" gives "brixel".
    static std::string BundleNameOf(const std::string& gameName);

protected:
    void Start() override;

private:
    engine::Task FirstProbe();
    engine::Task Watchdog();
    engine::Task Init();
    engine::Task PostInit();
    engine::Task DownloadScene(std::string gameName);
    // Runs a catalogue load; when it ends with a CatalogueError the start stops, loaded false.
    engine::Task Load(engine::Task load, bool& loaded);

    engine::web::Request ProbeRequest();
    // No transfer error and no HTTP error status.
    static bool Reachable(const engine::web::Response& response);
    // The rule on the loaded general asset information; shows the notice it calls for.
    UpdateKind ApplyVersionRule(const ::GeneralAssetInfo& info);
    void StopStart(const std::string& reason);
    // Where every notice of this behaviour goes: the platform's message box.
    void ShowNotice(const std::string& title, const std::string& message, bool enableOkButton);
    // The box still shows the mandatory update notice: nothing but another message closes it.
    bool MandatoryNoticeOnScreen() const;

    StartState _state = StartState::Probing;
    bool _isReady = false;
    // The mandatory update notice's text once shown; the watchdog must not replace it.
    std::string _mandatoryNotice;
};
