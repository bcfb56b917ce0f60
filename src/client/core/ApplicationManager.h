#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "client/core/SceneType.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

class CountryDB;
class NetworkManager;
class SceneLoader;
class SceneManager;

namespace Tarnwick {

// The boot object's driver: waits for the catalogue, makes the session, loads the menu, and from
// then on initialises each loaded scene's manager and answers its first scene request.
class ApplicationManager : public engine::Behaviour {
public:
    // The flag asset, set by the boot scene's builder and handed to the session.
    std::shared_ptr<const ::CountryDB> CountryDB;

protected:
    void Start() override;

private:
    engine::Task WaitForNetworkManagerInit();
    void OnSceneLoaded(SceneType sceneType);
    void OnSceneRequested(SceneManager& sender, SceneType scene);

    engine::Ref<SceneLoader> _sceneLoader;
    engine::Ref<NetworkManager> _networkManager;
    engine::Subscription _sceneLoadedSubscription;
    std::vector<std::pair<engine::Ref<SceneManager>, engine::Subscription>> _requestSubscriptions;
};

}  // namespace Tarnwick
