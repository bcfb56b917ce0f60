/*
 * Handles leaving the match scene, either through a confirmed abandon or a plain end. An abandon
 * outside a vsComp match first asks the platform and closes when the reply arrives; other endings
 * close at once. Closing tears down the state shared across scenes, such as the room connection,
 * the match data and the event subscriptions, and then requests the menu. One flag, cleared by
 * Init, keeps repeated abandons from sending a second request.
 */
#include "client/ravenshot/match/RavenshotGameSceneManager.h"

#include <exception>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"

void RavenshotGameSceneManager::Start() {
    if (AbandonMessage) AbandonMessage->SetActive(false);
    if (LoadingBar) LoadingBar->SetActive(false);
    // Init is skipped when this device has no platform data manager; the buttons below are wired
    // either way.
    if (VelmoraDataManager::instance(GetDevice())) Init();
    if (AbandonButton) AbandonButton->onClick.AddListener(*this, [this] { OnAbandonClicked(); });
    if (AbandonYesButton) AbandonYesButton->onClick.AddListener(*this, [this] { OnAbandonYesClicked(); });
    if (AbandonNoButton) AbandonNoButton->onClick.AddListener(*this, [this] { OnAbandonNoClicked(); });
}

void RavenshotGameSceneManager::Init() { _closeing = false; }

void RavenshotGameSceneManager::OnAbandonClicked() {
    if (AbandonMessage) AbandonMessage->SetActive(true);
}

void RavenshotGameSceneManager::OnAbandonNoClicked() {
    if (AbandonMessage) AbandonMessage->SetActive(false);
}

void RavenshotGameSceneManager::OnAbandonYesClicked() {
    if (AbandonMessage) AbandonMessage->SetActive(false);
    OnGameEnd(true);
}

void RavenshotGameSceneManager::OnGameEnd(bool abandon) {
    Ravenshot::ApplicationManager* manager = Ravenshot::ApplicationManager::Instance();
    // Without an application manager this is false, so an abandon then takes the platform route.
    const bool vsComp = manager && manager->VsComp();
    if (abandon && !vsComp) {
        const auto& session = GlobalUIManager::SessionData();
        NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
        if (!network) return;
        // Only the first abandon asks the platform; the call runs on the platform's own object so
        // that it outlives this scene.
        if (!_closeing) {
            _closeing = true;
            ++_abandonRequests;
            if (LoadingBar) LoadingBar->SetActive(true);
            // The reply may come after the scene is gone, so the callback holds a Ref and does
            // nothing when Get returns null; a captured this would dangle.
            engine::Ref<RavenshotGameSceneManager> self = this;
            network->StartTask(VelmoraServices::AbandonGame(session->GroupGameID.value_or(""),
                                                            [self](std::optional<AbandonGameResponseMessage> reply) {
                                                                if (RavenshotGameSceneManager* scene = self.Get())
                                                                    scene->OnAbandonGameCallback(reply);
                                                            }));
        }
        return;
    }
    Close();
}

// The reply is not looked at: an empty one closes the match just as a filled one does, so a failed
// request cannot hold the player here.
void RavenshotGameSceneManager::OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>&) {
    if (LoadingBar) LoadingBar->SetActive(false);
    Close();
}

// The teardown runs inside one try block, so a throw skips its remaining steps but not the scene
// request. The error is kept and thrown again only after that request, so callers still see it.
void RavenshotGameSceneManager::Close() {
    std::exception_ptr failure;
    try {
        if (BlackScreen) BlackScreen->SetActive(true);
        if (const auto& session = GlobalUIManager::SessionData()) session->GroupGameID.reset();
        MainSceneManager::SetOnline(false);
        MainSceneManager::SetPlaying(false);
        LevelManager& levels = LevelManager::Of(GetDevice());
        levels.MultiplayerLevels.clear();
        levels.CareerTasks.clear();
        if (Ravenshot::ApplicationManager* manager = Ravenshot::ApplicationManager::Instance()) {
            if (manager->Client()) manager->Client()->Disconnect();
            GetDevice().Destroy(&manager->GetGameObject());
        }
        // An override from MatchRoom::Use can be a different client from the manager's, so it is
        // disconnected too. This has to come before the next line, which drops the only pointer
        // the slot holds to it.
        if (realtime::Client* client = MatchRoom::Client()) client->Disconnect();
        MatchRoom::Use(nullptr);
        MatchInformation::Dispose();
        if (SoundManager* sound = SoundManager::Instance()) GetDevice().Destroy(&sound->GetGameObject());
        Observer::Dispose();
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever failed above, the player goes back to the menu.
    TriggerSceneRequest(*this, SceneType::Menu);
    if (failure) std::rethrow_exception(failure);
}
