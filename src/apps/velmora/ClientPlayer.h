#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "client/core/GlobalUIManager.h"
#include "client/core/SceneType.h"
#include "client/ui/framework/UiManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "harness/MatchHarness.h"

// One player's whole client on a device of a match: booted to the menu and driven through its
// interface, each call under the device's scope.
class ClientPlayer {
public:
    explicit ClientPlayer(harness::MatchDevice& device);
    virtual ~ClientPlayer();
    ClientPlayer(const ClientPlayer&) = delete;
    ClientPlayer& operator=(const ClientPlayer&) = delete;

    engine::Device& Device() { return _device.Device(); }
    harness::MatchDevice& Match() { return _device; }
    const std::string& Name() const { return _device.userName; }

    // The platform's window of that type is the menu's current one, shown and still.
    template <class T>
    bool Showing() {
        engine::Device::Scope scope(Device());
        if (Device().Scenes().ActiveSceneName() != SceneTypeName(SceneType::Menu)) return false;
        UiManager* manager = GlobalUIManager::GetUiManager();
        T* window = manager ? manager->FindWindow<T>() : nullptr;
        return window && manager->CurrentItem() == window && !window->Animating() &&
               window->GetGameObject().ActiveInHierarchy();
    }
    // Throws when nothing took the click.
    void Click(const std::string& path);
    void Type(const std::string& path, const std::string& text);
    void PressBack();
    std::string Read(const std::string& path);
    bool IsShown(const std::string& path);
    template <class T>
    T* Find(const std::string& path) {
        engine::Device::Scope scope(Device());
        engine::GameObject* object = _driver->Find(path, true);
        return object ? object->GetComponent<T>() : nullptr;
    }

private:
    harness::MatchDevice& _device;
    std::unique_ptr<engine::ui::Driver> _driver;
};

// Steps every device of the match until the condition holds, then two frames more; throws when it
// does not hold within `seconds` of real time.
void WaitFor(harness::MatchHarness& match, const std::string& what, const std::function<bool()>& condition,
             double seconds = 60.0);
// From the login window to the main window with the player's name and password.
void LogIn(harness::MatchHarness& match, ClientPlayer& player);
