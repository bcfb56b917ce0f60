/*
 * Gives menu tests a working MenuManager without loading a scene. A derived test calls Build
 * first, since the pointers to the menu's parts are null until then. It then asks for windows
 * through the manager and moves time with Frames or Settle, because nothing advances by itself.
 * Results are read from Stack, from the counts kept by TestWindow and from the objects Build left
 * in the members.
 */
#pragma once

// A rifle menu built by hand on a test device: the manager with a window at every index, the
// loading window, the message-box manager with the information box and a plain box, and a
// top panel. Frames are 50 ms of the manual clock.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseWindow.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/ModesWindow.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/YesNoCancelMessageBox.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/TempFolder.h"

namespace menu_test {

// Counts its shows and keeps the last argument.
class TestWindow : public BaseWindow {
public:
    int shows = 0;
    std::any lastArgs;
    void OnShown(std::any args) override {
        ++shows;
        // The copy is taken first because the next line moves args away.
        lastArgs = args;
        BaseWindow::OnShown(std::move(args));
    }
};

class MenuFixture : public ::testing::Test {
protected:
    // The frame counts in the tests rest on this value: 0.1 s is two frames and a close of 0.25 s
    // is five. Changing it shifts them all.
    static constexpr double kFrame = 0.05;

    // Options runs while the object is still being constructed and reads folder, which works
    // because folder is declared before device.
    MenuFixture() : device(Options()), scope(device) {}

    engine::DeviceOptions Options() {
        engine::DeviceOptions options;
        options.name = "rifle-menu";
        options.dataDir = folder.Path();
        return options;
    }

    // Builds the menu; withPreparation opens it with the loading window, as the scene does.
    void Build(bool withPreparation = false) {
        // The batch lives until Build returns, so it spans both the creation of the components and
        // the wiring of their fields.
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& root = engine::RectTransform::Create(device, "Windows").GetGameObject();
        manager = &root.AddComponent<MenuManager>();
        modes = &AddWindow<ModesWindow>(root, "Modes", BaseWindow::WindowType::Modes);
        // Windows is indexed by window type. Index 0 holds the real modes window and the rest hold
        // TestWindows.
        manager->Windows[0] = modes;
        for (int i = 1; i < MenuManager::WindowTypeCount; ++i) {
            auto& w = AddWindow<TestWindow>(root, "Window" + std::to_string(i), static_cast<BaseWindow::WindowType>(i));
            windows.push_back(&w);
            manager->Windows[i] = &w;
        }
        if (withPreparation) {
            preparation = &AddWindow<PreparationWindow>(root, "Preparation", BaseWindow::WindowType::None);
            manager->Preparation = preparation;
        }
        panel = &engine::RectTransform::Create(device, "TopPanel", &root);
        manager->HeadCrossScreenPanel = panel;
        back = device.CreateObject("Back", &root);
        // Off at the start, so a button found active later was switched on by the manager.
        back->SetActive(false);
        manager->BackButton = back;

        engine::GameObject& boxesRoot = *device.CreateObject("Boxes");
        blocker = device.CreateObject("Blocker", &boxesRoot);
        blocker->SetActive(false);
        engine::GameObject& infoObject = *device.CreateObject("Info", &boxesRoot);
        for (int i = 0; i < 3; ++i) groups.push_back(device.CreateObject("Format" + std::to_string(i), &infoObject));
        infoObject.SetActive(false);
        info = &infoObject.AddComponent<YesNoCancelMessageBox>();
        for (auto* g : groups) info->FormatObjects.push_back(g);
        engine::GameObject& plainObject = *device.CreateObject("Plain", &boxesRoot);
        plainObject.SetActive(false);
        plain = &plainObject.AddComponent<BaseMessageBox>();
        boxes = &boxesRoot.AddComponent<MessageBoxManager>();
        boxes->Blocker = blocker;
        // Boxes are found by the number of their type; the fixture fills just these two entries.
        boxes->MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::RewardCenter)] = plain;
        boxes->MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::YesNoCancel)] = info;
    }

    // T has to be a window component. The object is switched off before the component is added, so
    // a window starts hidden and first appears when the manager shows it.
    template <class T>
    T& AddWindow(engine::GameObject& root, const std::string& name, BaseWindow::WindowType type) {
        engine::GameObject& object = engine::RectTransform::Create(device, name, &root).GetGameObject();
        object.SetActive(false);
        auto& window = object.AddComponent<T>();
        window.Type = type;
        window.Manager = manager;
        return window;
    }

    // The windows list leaves out the modes, so type 1 is at index 0. Passing Modes would wrap
    // below zero and read outside the list; use the modes member for it.
    TestWindow& Window(BaseWindow::WindowType type) { return *windows[static_cast<std::size_t>(type) - 1]; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) device.Step(kFrame);
    }
    // Frames until no change runs and none waits.
    void Settle() {
        // Steps no frame when the manager is already idle, and gives up after 200 frames (10 s),
        // when the assertion below fails.
        for (int i = 0; i < 200 && manager->IsTransiting(); ++i) device.Step(kFrame);
        ASSERT_FALSE(manager->IsTransiting());
    }

    // Bottom window first, top window last, as raw pointers that tests can compare directly.
    std::vector<BaseWindow*> Stack() const {
        std::vector<BaseWindow*> out;
        for (const auto& w : manager->OpenedWindows()) out.push_back(w.Get());
        return out;
    }

    // Declaration order matters here. Device takes its data folder from folder and scope refers to
    // device, so they are built in this order and destroyed in reverse, with the folder outliving
    // the device that uses it.
    support::TempFolder folder{"velmora-rifle-menu"};
    engine::Device device;
    engine::Device::Scope scope;
    MenuManager* manager = nullptr;
    ModesWindow* modes = nullptr;
    PreparationWindow* preparation = nullptr;
    std::vector<TestWindow*> windows;
    engine::RectTransform* panel = nullptr;
    engine::GameObject* back = nullptr;
    engine::GameObject* blocker = nullptr;
    std::vector<engine::GameObject*> groups;
    YesNoCancelMessageBox* info = nullptr;
    BaseMessageBox* plain = nullptr;
    MessageBoxManager* boxes = nullptr;
};

}  // namespace menu_test
