#include "client/core/ApplicationManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SceneLoader.h"
#include "client/core/SceneManager.h"
#include "client/core/SessionData.h"
#include "engine/Device.h"
#include "engine/Diagnostics.h"
#include "engine/Waits.h"

namespace Tarnwick {

void ApplicationManager::Start() {
    GetGameObject().DontDestroyOnLoad();
    _sceneLoader = GetComponent<SceneLoader>();
    if (_sceneLoader) {
        _sceneLoader->Init();
        _sceneLoadedSubscription = _sceneLoader->SceneLoaded.Add([this](SceneType type) { OnSceneLoaded(type); });
    } else {
        GetDevice().Log().Error("ApplicationManager: no SceneLoader on the boot object.");
    }
    _networkManager = GetComponent<NetworkManager>();
    StartTask(WaitForNetworkManagerInit());
}

engine::Task ApplicationManager::WaitForNetworkManagerInit() {
    while (!_networkManager || !_networkManager->IsInited()) co_await engine::NextFrame();
    GlobalUIManager::SetSessionData(std::make_shared<::SessionData>(*_networkManager, CountryDB));
    if (_sceneLoader) _sceneLoader->LoadScene(SceneType::Menu);
}

void ApplicationManager::OnSceneLoaded(SceneType sceneType) {
    auto* manager = GetDevice().FindObjectOfType<SceneManager>();
    if (!manager) return;
    try {
        manager->Init();
    } catch (...) {
        // The log shows only the outer message, so it carries the inner one too.
        std::throw_with_nested(std::runtime_error("Unable to initialize scene manager in " + SceneTypeName(sceneType) +
                                                  ": " + engine::ExceptionText(std::current_exception())));
    }
    std::erase_if(_requestSubscriptions, [](const auto& entry) { return !entry.first; });
    engine::Subscription subscription = manager->SceneChangeRequest.Add(
        [this](SceneManager& sender, SceneType scene) { OnSceneRequested(sender, scene); });
    _requestSubscriptions.emplace_back(engine::Ref<SceneManager>(manager), std::move(subscription));
}

void ApplicationManager::OnSceneRequested(SceneManager& sender, SceneType scene) {
    std::erase_if(_requestSubscriptions,
                  [&sender](const auto& entry) { return !entry.first || entry.first.Get() == &sender; });
    if (_sceneLoader) _sceneLoader->LoadScene(scene);
}

}  // namespace Tarnwick
