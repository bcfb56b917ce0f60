/*
 * Turns the game scene's button clicks into one of two ends: a plain exit closes at once, while a
 * confirmed abandon of a game not played against the computer first waits for the platform's
 * reply. Both paths meet in Close, which clears the session's group game id, takes down the room
 * client together with its manager and asks for the menu. The flag _closeing, cleared in Init,
 * keeps repeated confirmations from sending a second abandon.
 */
#include "client/plopwood/PlopwoodGameSceneManager.h"

#include <exception>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/ScreenOrientation.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void PlopwoodGameSceneManager::Init() { _closeing = false; }

void PlopwoodGameSceneManager::Start() {
    // Every control is looked up through its handle and skipped when that reads null, so a scene
    // lacking one of them still starts with the others working.
    if (engine::GameObject* dialog = AbandonMessage.Get()) dialog->SetActive(false);
    if (engine::GameObject* bar = LoadingBar.Get()) bar->SetActive(false);
    if (engine::ui::Button* button = _abandonButton.Get())
        button->onClick.AddListener(*this, [this] { OnAbandonClicked(); });
    if (engine::ui::Button* button = abandonYesButton.Get())
        button->onClick.AddListener(*this, [this] { OnAbandonYesClicked(); });
    if (engine::ui::Button* button = abandonNoButton.Get())
        button->onClick.AddListener(*this, [this] { OnAbandonNoClicked(); });
    if (engine::ui::Button* button = exitButton.Get()) button->onClick.AddListener(*this, [this] { OnExitClicked(); });
}

void PlopwoodGameSceneManager::OnAbandonClicked() {
    if (engine::GameObject* dialog = AbandonMessage.Get()) dialog->SetActive(true);
}

void PlopwoodGameSceneManager::OnAbandonYesClicked() {
    if (engine::GameObject* dialog = AbandonMessage.Get()) dialog->SetActive(false);
    OnGameEnd(true);
}

void PlopwoodGameSceneManager::OnAbandonNoClicked() {
    if (engine::GameObject* dialog = AbandonMessage.Get()) dialog->SetActive(false);
}

void PlopwoodGameSceneManager::OnExitClicked() { OnGameEnd(false); }

void PlopwoodGameSceneManager::OnGameEnd(bool abandon) {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    // With no data manager or no start record this is false, so an abandon is then treated like
    // one against other players and goes to the platform.
    const bool vsComp = data && data->InitGame && data->InitGame->VsComp;
    if (abandon && !vsComp) {
        const auto& session = GlobalUIManager::SessionData();
        NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
        if (!network) return;
        // Only the first abandon asks the platform; the call runs on the platform's own object so
        // that it outlives this scene.
        if (!_closeing) {
            _closeing = true;
            if (engine::GameObject* bar = LoadingBar.Get()) bar->SetActive(true);
            // The reply may arrive after this manager has gone; it is reached through a handle
            // that is checked first, where a captured this would dangle.
            engine::Ref<PlopwoodGameSceneManager> self = this;
            network->StartTask(VelmoraServices::AbandonGame(session->GroupGameID.value_or(""),
                                                            [self](std::optional<AbandonGameResponseMessage> reply) {
                                                                if (PlopwoodGameSceneManager* manager = self.Get())
                                                                    manager->OnAbandonGameCallback(reply);
                                                            }));
        }
        return;
    }
    Close();
}

// The reply's content is ignored: an empty one closes the game just as a full one does.
void PlopwoodGameSceneManager::OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>&) {
    if (engine::GameObject* bar = LoadingBar.Get()) bar->SetActive(false);
    Close();
}

// An exception from the session or room client cleanup is held back until the orientation and the
// menu request are done, then passed on, so the player still gets out of the scene.
void PlopwoodGameSceneManager::Close() {
    std::exception_ptr failure;
    try {
        if (const auto& session = GlobalUIManager::SessionData()) session->GroupGameID.reset();
        // The game's own room client goes too: left behind it would hold the player's seat.
        if (PlopwoodMultiplayerManager* manager = PlopwoodMultiplayerManager::instance(GetDevice())) {
            manager->DropClient();
            GetDevice().Destroy(&manager->GetGameObject());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    _closed = true;
    ScreenOrientation::Set(GetDevice(), ScreenOrientation::Landscape);
    TriggerSceneRequest(*this, SceneType::Menu);
    if (failure) std::rethrow_exception(failure);
}
