#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/framework/Animatable.h"
#include "client/ui/framework/ShowConfig.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/ui/UiFixture.h"

namespace frameworktest {

// Windows of distinct concrete types; back presses and show requests are counted.
class RecordingWindow : public UiWindow {
public:
    int backPresses = 0;
    std::vector<std::shared_ptr<ShowConfig>> showRequests;

    using UiWindow::Show;
    void Show(std::shared_ptr<ShowConfig> config) override {
        showRequests.push_back(config);
        UiWindow::Show(std::move(config));
    }
    void OnBackPressed() override { ++backPresses; }
};
class WindowA : public RecordingWindow {};
class WindowB : public RecordingWindow {};
class WindowC : public RecordingWindow {};
class Unregistered : public RecordingWindow {};

// A manager with windows below it, as the menu scene lays them out: every window starts inactive.
// The events of every window go to `events` as "Shown A", "Hidden B".
class FrameworkTest : public uitest::UiTest {
public:
    FrameworkTest() {
        managerObject = &Rect("UiManager", nullptr, {0, 0}, {1000, 800}).GetGameObject();
        manager = &managerObject->AddComponent<UiManager>();
    }
    void TearDown() override {
        recorders.clear();
        uitest::UiTest::TearDown();
    }

    // A full-screen window named name under parent (the manager by default). With animation
    // seconds > 0 it slides in over that time; 0 gives an empty animation list.
    template <class T>
    T& AddWindow(const std::string& name, float animationSeconds = 0.0f, engine::GameObject* parent = nullptr) {
        auto& rect = Rect(name, parent ? parent : managerObject, {0, 0}, {1000, 800});
        auto& animatable = rect.GetGameObject().AddComponent<Animatable>();
        if (animationSeconds > 0.0f) {
            Animatable::Item item;
            item.Target = &rect;
            item.TreatAsRectTransform = true;
            item.MoveFromLocal = {0, -800, 0};
            item.MoveToLocal = {0, 0, 0};
            item.Time = animationSeconds;
            animatable._animatedItems.push_back(item);
        }
        rect.GetGameObject().SetActive(false);
        return rect.GetGameObject().template AddComponent<T>();
    }

    // Records the item's events under its name.
    void Record(UiItemBase& item) {
        std::string name = item.Name();
        recorders.push_back(item.Shown.Add([this, name](const UiEventArgs&) { events.push_back("Shown " + name); }));
        recorders.push_back(item.Hidden.Add([this, name](const UiEventArgs&) { events.push_back("Hidden " + name); }));
    }

    void Initiate() {
        manager->Initiate();
        GlobalUIManager::SetUiManager(manager);
    }

    // The session exists once start-up has finished; the back key waits for it.
    void StartSession() {
        auto* boot = device.CreateObject("Boot");
        boot->SetActive(false);  // no probe: the session only needs the manager to exist
        auto& network = boot->AddComponent<NetworkManager>();
        GlobalUIManager::SetSessionData(std::make_shared<SessionData>(network, nullptr));
    }

    static std::shared_ptr<ShowConfig> Config(ShowType type) { return std::make_shared<ShowConfig>(type); }

    bool Active(const UiItemBase& item) const { return item.GetGameObject().ActiveSelf(); }
    bool LogHas(const std::string& text) { return device.Log().Contains(text); }

    engine::GameObject* managerObject = nullptr;
    UiManager* manager = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> recorders;
};

}  // namespace frameworktest
