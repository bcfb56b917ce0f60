/*
 * Init passes the stored record, or null without a data manager, to the start point; the menu
 * callback is set first because StartGame may call it immediately.
 */
#include "client/ravenshot/match/StartRavenshotSceneManager.h"

#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/match/SplashScene.h"
#include "engine/Device.h"

void StartRavenshotSceneManager::Init() {
    SplashScene* start = RavenshotStartPoint.Get();
    if (start == nullptr) return;
    start->OnUnplayable = [this](const std::string&) { TriggerSceneRequest(*this, SceneType::Menu); };
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    start->StartGame(data ? data->InitGame : nullptr);
}
