#pragma once

#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "engine/Subscription.h"

namespace engine {
class Device;
struct Scene;
}  // namespace engine

class SceneManager;

namespace scenes {

// Runs a game's scenes on a device whose platform menu is not booted (the harness's devices, the
// demo): after each load it initialises the scene's manager and loads the scene that manager asks
// for. A request for the menu ends the game; it is kept, not loaded.
class GameSceneHost {
public:
    // registerScenes registers the game's scenes when the device has no startScene yet.
    GameSceneHost(engine::Device& device, SceneType startScene, void (*registerScenes)(engine::Device&));
    GameSceneHost(const GameSceneHost&) = delete;
    GameSceneHost& operator=(const GameSceneHost&) = delete;

    // Loads the start scene at the end of the device's next frame.
    void Start();
    const std::vector<SceneType>& Loaded() const { return _loaded; }
    bool MenuRequested() const { return _menuRequested; }

private:
    void OnLoaded(const engine::Scene& scene);

    engine::Device& _device;
    SceneType _startScene;
    engine::Subscription _sceneLoaded;
    engine::Subscription _request;
    std::vector<SceneType> _loaded;
    bool _menuRequested = false;
};

}  // namespace scenes
