/*
 * Holds one State per device, which the static getters and setters read and write. Nothing is
 * filled in here, so before the first setter call the session is null and the game id empty.
 */
#include "client/core/GlobalUIManager.h"

#include "client/core/SessionData.h"
#include "client/ui/framework/UiManager.h"
#include "engine/DeviceLocal.h"

namespace {
struct State {
    engine::Ref<UiManager> uiManager;
    std::shared_ptr<SessionData> sessionData;
    std::string currentGameId;
};
State& Current() { return engine::DeviceLocal<State>::Get(); }
}  // namespace

UiManager* GlobalUIManager::GetUiManager() { return Current().uiManager.Get(); }
void GlobalUIManager::SetUiManager(UiManager* uiManager) { Current().uiManager = uiManager; }
const std::shared_ptr<SessionData>& GlobalUIManager::SessionData() { return Current().sessionData; }
// The leading :: is needed because inside this class the plain name SessionData means the getter.
void GlobalUIManager::SetSessionData(std::shared_ptr<::SessionData> sessionData) {
    Current().sessionData = std::move(sessionData);
}
const std::string& GlobalUIManager::CurrentGameId() { return Current().currentGameId; }
void GlobalUIManager::SetCurrentGameId(std::string gameId) { Current().currentGameId = std::move(gameId); }
