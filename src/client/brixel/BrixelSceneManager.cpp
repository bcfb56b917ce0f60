/*
 * Takes the player out of the match-3 game and back to the menu, settling an abandoned competition
 * game with the platform first. ExitGame drops the room client and asks for the end; OnGameEnd
 * either closes at once or sends the abandon, after which the reply or the deadline calls Close.
 * _closing lets one exit through, and _closed lets Close do its work once, whichever of the two
 * comes first.
 */
#include "client/brixel/BrixelSceneManager.h"

#include <exception>
#include <string>

#include "client/brixel/MultiplayerManager.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/ScreenOrientation.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"

void BrixelSceneManager::ExitGame(engine::Device& device, bool abandon) {
    engine::Device::Scope scope(device);
    // Detached from its room client first, so that the disconnect is not taken for a loss.
    if (MultiplayerManager* manager = MultiplayerManager::instance(device)) manager->DropClient();
    // Init listens to the data manager's OnExitGame when there is one; without it, the scene's
    // manager is found and called directly.
    if (VelmoraDataManager* data = VelmoraDataManager::instance(device)) {
        data->ExitGame(abandon);
    } else if (auto* scene = device.FindObjectOfType<BrixelSceneManager>()) {
        scene->OnGameEnd(abandon);
    }
}

void BrixelSceneManager::Init() {
    _closing = false;
    _closed = false;
    if (VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice())) {
        _exit = data->OnExitGame.Add([this](bool abandon) { OnGameEnd(abandon); });
    }
}

void BrixelSceneManager::OnGameEnd(bool abandon) {
    if (_closing) {
        GetDevice().Log().Info("Brixel: the game is already closing");
        return;
    }
    _closing = true;
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    const bool vsComp = data && data->InitGame && data->InitGame->VsComp;
    // A practice game is not the platform's to settle: nothing to abandon.
    if (!abandon || vsComp) {
        Close();
        return;
    }
    const auto& session = GlobalUIManager::SessionData();
    NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
    if (!network) {
        GetDevice().Log().Error("Brixel: no platform connection to abandon the game on");
        Close();
        return;
    }
    // The session's group id comes first; an absent or empty one falls back to the id the game was
    // started with.
    std::string groupId = session->GroupGameID.value_or("");
    if (groupId.empty() && data && data->InitGame) groupId = data->InitGame->GroupId;
    ++_abandonsSent;
    engine::Ref<BrixelSceneManager> self = this;
    // On the platform's own object, so that the call outlives this scene.
    network->StartTask(VelmoraServices::AbandonGame(groupId, [self](std::optional<AbandonGameResponseMessage> reply) {
        if (BrixelSceneManager* manager = self.Get()) manager->OnAbandonGameCallback(reply);
    }));
    // Close does not stop this task: after a reply in time it wakes, finds _closed set and ends.
    _deadline = StartTask(AbandonDeadline());
}

engine::Task BrixelSceneManager::AbandonDeadline() {
    co_await engine::Seconds(kAbandonReplySeconds);
    if (_closed) co_return;
    GetDevice().Log().Warning("Brixel: no answer to the abandon; leaving anyway");
    Close();
}

void BrixelSceneManager::OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>& reply) {
    try {
        if (reply && reply->ServerCode == ErrorCodes::GENERAL_OK && reply->Done) {
            GetDevice().Log().Info("AbandonCallback: True");
        } else {
            GetDevice().Log().Warning("AbandonCallback ERROR CODE: " +
                                      (reply ? std::to_string(static_cast<int>(reply->ServerCode)) : "none"));
        }
    } catch (...) {}
    Close();
}

void BrixelSceneManager::Close() {
    if (_closed) return;
    // Set before the work below, so that a call arriving during it returns at once.
    _closed = true;
    _exit.Reset();
    // An exception from dropping the client is held back until the menu has been requested; thrown
    // at once, it would leave the player in a scene that is already marked closed.
    std::exception_ptr failure;
    try {
        if (MultiplayerManager* manager = MultiplayerManager::instance(GetDevice())) {
            // Left behind, its room client would hold the player's seat.
            manager->DropClient();
            GetDevice().Destroy(&manager->GetGameObject());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (engine::GameObject* black = BlackScreen.Get()) black->SetActive(true);
    ScreenOrientation::Set(GetDevice(), ScreenOrientation::Landscape);
    if (const auto& session = GlobalUIManager::SessionData()) session->GroupGameID.reset();
    TriggerSceneRequest(*this, SceneType::Menu);
    if (failure) std::rethrow_exception(failure);
}
