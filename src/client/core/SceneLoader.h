#pragma once

#include <string>
#include <string_view>

#include "client/core/SceneType.h"
#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Scenes.h"
#include "engine/Task.h"

// Loads scenes by SceneType, one at a time, and reports every load (whoever started it) as a
// SceneType through SceneLoaded.
class SceneLoader : public engine::Behaviour {
public:
    engine::Event<SceneType> SceneLoaded;

    void Init();
    // Throws std::logic_error("Already loading a scene.") while a load is pending.
    void LoadScene(SceneType sceneToLoad);
    void LoadSceneAsync(SceneType sceneToLoad);

    bool IsLoading() const { return _sceneLoading; }

    static SceneType SceneNameToEnum(std::string_view name) { return SceneTypeFromName(name); }
    static std::string EnumToSceneName(SceneType sceneType) { return SceneTypeName(sceneType); }

private:
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    void BeginLoad();
    engine::Task AsyncSceneLoad(std::string name);

    bool _sceneLoading = false;
    engine::Subscription _engineSceneLoaded;
};
