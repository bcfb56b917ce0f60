/*
 * Drives a chain of scene loads through two subscriptions. Start loads the first scene, the
 * device's loaded event leads to OnLoaded, and the request made by that scene's manager leads to
 * the next load or sets the menu flag.
 */
#include "scenes/GameSceneHost.h"

#include "client/core/SceneManager.h"
#include "engine/Device.h"
#include "engine/Scenes.h"

namespace scenes {

GameSceneHost::GameSceneHost(engine::Device& device, SceneType startScene, void (*registerScenes)(engine::Device&))
    : _device(device), _startScene(startScene) {
    if (!_device.Scenes().Has(SceneTypeName(startScene))) registerScenes(_device);
    _sceneLoaded = _device.Scenes().SceneLoaded().Add(
        [this](const engine::Scene& scene, engine::LoadSceneMode) { OnLoaded(scene); });
}

void GameSceneHost::Start() {
    engine::Device::Scope scope(_device);
    _device.Scenes().LoadScene(SceneTypeName(_startScene));
}

// The scene is recorded before the manager lookup, so one without a manager still appears in
// Loaded. The single _request member holds the subscription to the latest manager found.
void GameSceneHost::OnLoaded(const engine::Scene& scene) {
    _loaded.push_back(SceneTypeFromName(scene.name));
    auto* manager = _device.FindObjectOfType<SceneManager>();
    if (!manager) return;
    manager->Init();
    _request = manager->SceneChangeRequest.Add([this](SceneManager&, SceneType next) {
        if (next == SceneType::Menu) {
            _menuRequested = true;
            return;
        }
        _device.Scenes().LoadScene(SceneTypeName(next));
    });
}

}  // namespace scenes
