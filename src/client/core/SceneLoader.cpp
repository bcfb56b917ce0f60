/*
 * Turns SceneType requests into engine loads and engine load events back into SceneType. BeginLoad
 * sets the pending flag and OnSceneLoaded clears it, so Init must run before the first load:
 * without its subscription a started load would block all later ones.
 */
#include "client/core/SceneLoader.h"

#include <stdexcept>

#include "engine/Device.h"
#include "engine/Waits.h"

void SceneLoader::Init() {
    _sceneLoading = false;
    _engineSceneLoaded = GetDevice().Scenes().SceneLoaded().Add(
        [this](const engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void SceneLoader::BeginLoad() {
    if (_sceneLoading) throw std::logic_error("Already loading a scene.");
    _sceneLoading = true;
}

void SceneLoader::LoadScene(SceneType sceneToLoad) {
    BeginLoad();
    // A scene the engine does not know would otherwise leave the loader waiting for a load that
    // never comes, refusing every later request.
    if (!GetDevice().Scenes().LoadScene(EnumToSceneName(sceneToLoad))) _sceneLoading = false;
}

void SceneLoader::LoadSceneAsync(SceneType sceneToLoad) {
    BeginLoad();
    std::string name = EnumToSceneName(sceneToLoad);
    if (!GetDevice().Scenes().Has(name)) {
        GetDevice().Log().Error("Scene '" + name + "' is not registered.");
        _sceneLoading = false;
        return;
    }
    StartTask(AsyncSceneLoad(std::move(name)));
}

engine::Task SceneLoader::AsyncSceneLoad(std::string name) {
    // This only waits for the operation; the pending flag is cleared by OnSceneLoaded.
    engine::AsyncOperation operation = GetDevice().Scenes().LoadSceneAsync(name);
    while (!operation.IsDone()) co_await engine::NextFrame();
}

void SceneLoader::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode) {
    bool hasListeners = SceneLoaded.HasListeners();
    // Cleared before the event is raised, so that a listener may request the next scene at once.
    _sceneLoading = false;
    if (hasListeners) SceneLoaded.Raise(SceneNameToEnum(scene.name));
}
