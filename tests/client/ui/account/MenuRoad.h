#pragma once

// A client started as the application starts (the boot scene, the start road against the local
// peer, the menu) and driven as a person would: typing into fields and clicking buttons with the
// interface driver, on the manual clock.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/SceneRegistry.h"
#include "support/ClientDevice.h"

namespace accounttest {

using support::ClientDevice;
using Peer = support::LocalPeer;

class MenuRoad : public testing::Test {
public:
    // Boots a device on that folder until its menu has loaded and shows its first window.
    ClientDevice& Start(const std::string& deviceName = "phone") {
        scope.reset();
        client = std::make_unique<ClientDevice>(peer, deviceName, ClientDevice::Boot::None);
        scope = std::make_unique<engine::Device::Scope>(client->device);
        driver = std::make_unique<engine::ui::Driver>(client->device);
        engine::Device& device = client->device;
        scenes::RegisterAll(device);
        device.Scenes().LoadScene(scenes::kBootScene);
        for (int i = 0; i < 400 && device.Scenes().ActiveSceneName() != "Menu"; ++i) {
            client->Frame(0.1);
            client->Settle();
        }
        EXPECT_EQ(device.Scenes().ActiveSceneName(), "Menu");
        Settle();
        return *client;
    }

    UiManager& Windows() { return *GlobalUIManager::GetUiManager(); }
    SessionData& Session() { return *GlobalUIManager::SessionData(); }
    template <class T>
    T& Window() {
        return *Windows().FindWindow<T>();
    }

    // Frames until every request is answered and no window animates.
    void Settle() {
        for (int i = 0; i < 50; ++i) {
            client->Settle();
            const UiWindow* current = Windows().CurrentItem();
            const UiWindow* previous = Windows().PreviousItem();
            if ((!current || !current->Animating()) && (!previous || !previous->Animating())) break;
            client->Frame(0.05);
        }
        client->Frame(0.0);
        client->Settle();
    }

    // The window the manager shows now.
    template <class T>
    bool Showing() {
        Settle();
        T* window = Windows().FindWindow<T>();
        return window && Windows().CurrentItem() == window && window->GetGameObject().ActiveInHierarchy();
    }

    void Type(const std::string& path, const std::string& text) {
        driver->Type(path, text);
        Settle();
    }
    // Clears the field first, as a player selecting its text and typing over it.
    void Retype(const std::string& path, const std::string& text) {
        driver->Get<engine::ui::InputField>(path).SetText("");
        Type(path, text);
    }
    void Click(const std::string& path) {
        ASSERT_NE(driver->Click(path), nullptr) << path << " took no click";
        Settle();
    }
    bool Interactable(const std::string& path) { return driver->Get<engine::ui::Button>(path, true).Interactable(); }
    std::string Read(const std::string& path) { return driver->ReadText(path, true); }
    engine::Color ColourOf(const std::string& path) { return driver->Get<engine::ui::Graphic>(path, true).GetColor(); }

    // Logs in through the login window.
    void LogIn(const std::string& name, const std::string& password, bool rememberMe) {
        Type("LoginWindow/LoginInput", name);
        Type("LoginWindow/PasswordInput", password);
        auto& toggle = driver->Get<engine::ui::Toggle>("LoginWindow/RememberMe");
        if (toggle.IsOn() != rememberMe) Click("LoginWindow/RememberMe");
        Click("LoginWindow/LoginButton");
    }

    // Counts the calls of an operation; a hook may answer in its place (a reply) or hold it.
    using Hook = support::LocalPeer::Hook;
    std::atomic<int>& Count(const char* service, const char* operation, Hook hook = nullptr) {
        return peer.Watch(service, operation, std::move(hook));
    }

    ~MenuRoad() override {
        driver.reset();
        scope.reset();
        client.reset();
    }

    Peer peer;
    std::unique_ptr<ClientDevice> client;
    std::unique_ptr<engine::Device::Scope> scope;
    std::unique_ptr<engine::ui::Driver> driver;
};

}  // namespace accounttest
