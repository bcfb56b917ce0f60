#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "client/core/GlobalUIManager.h"
#include "client/services/ErrorCodes.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Device.h"
#include "engine/Diagnostics.h"
#include "engine/ui/Driver.h"

// A step of a demo road that did not hold; the demo prints its reason.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DemoRunOptions {
    // The device's name in the log.
    std::string name = "demo";
    // Boots the client: the run's device is current for the run's life, with the interface driver,
    // the scenes and the boot scene loaded. Without it the device runs operations only, and the
    // road makes it current (engine::Device::Scope) around each of them.
    bool boot = true;
    // Waits in the constructor until the menu scene shows a window (needs boot).
    bool waitForMenu = false;
    // Prints "window shown: NAME" on every frame that changes the current window.
    bool reportWindows = false;
};

// One run of the client for the demo's roads: a device on the real clock with the settings file
// and a prefs folder, driven through its interface as a person would. Every wait has a deadline
// and throws StepFailed when it passes.
class DemoRun {
public:
    DemoRun(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir,
            DemoRunOptions options = {});
    ~DemoRun();
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    // Frames until the condition holds, waiting on the network between frames; one frame more.
    void WaitFor(const std::string& what, const std::function<bool()>& condition, double seconds = 20.0);
    // One frame: the web client's replies first, then the device's step.
    void Frame();
    // The frames a click or an edit takes to land.
    void Settle();

    // Whether T is the current window, at rest and active.
    template <class T>
    static bool Showing() {
        UiManager* manager = GlobalUIManager::GetUiManager();
        T* window = manager ? manager->FindWindow<T>() : nullptr;
        return window && manager->CurrentItem() == window && !window->Animating() &&
               window->GetGameObject().ActiveInHierarchy();
    }
    template <class T>
    void WaitForWindow() {
        WaitFor(std::string("the window ") + engine::TypeName(typeid(T)), [] { return Showing<T>(); });
    }
    // As WaitForWindow, then prints "window shown: shownAs".
    template <class T>
    void WaitForWindow(const std::string& shownAs) {
        WaitFor("the window " + shownAs, [] { return Showing<T>(); });
        PrintShown(shownAs);
    }

    // Types into the field after what it holds.
    void Type(const std::string& path, const std::string& text);
    // Empties the field, then types into it.
    void Retype(const std::string& path, const std::string& text);
    // Throws StepFailed when nothing took the click.
    void Click(const std::string& path);
    void SetToggle(const std::string& path, bool on);
    // The text under path, inactive objects included.
    std::string Read(const std::string& path);
    // Whether path names an active object.
    bool Exists(const std::string& path);
    // Whether path names an object (active or not) that is shown.
    bool IsShown(const std::string& path);
    void Quit();
    // A picture of the screen named by the label, when the demo takes snapshots (a game's start
    // and its result); every window the run shows is taken on its own.
    void Snapshot(const std::string& label);

    // Runs one operation to its callback and returns the reply; start is given the callback and
    // returns the task. Throws StepFailed when the task ends without a reply.
    template <class T, class Start>
    T Call(const std::string& what, Start start) {
        std::optional<std::optional<T>> received;
        engine::TaskHandle handle =
            _device->StartTask(start([&received](std::optional<T> reply) { received = std::move(reply); }));
        try {
            WaitFor(what, [&] { return received.has_value() || !handle.Running(); });
        } catch (...) {
            _device->StopTask(handle);  // no callback may outlive `received`
            throw;
        }
        _device->StopTask(handle);
        if (!received || !*received) throw StepFailed(what + ": no reply");
        return std::move(**received);
    }
    // As Call, for the platform's replies: throws StepFailed unless the platform said OK.
    template <class T, class Start>
    T CallOk(const std::string& what, Start start) {
        T reply = Call<T>(what, std::move(start));
        if (reply.ServerCode != ErrorCodes::GENERAL_OK)
            throw StepFailed(what + ": " + reply.Message.value_or("refused"));
        return reply;
    }

    engine::Device& Device() { return *_device; }
    // The interface driver; throws StepFailed on a run that was not booted.
    engine::ui::Driver& Driver();

private:
    static UiWindow* Current();
    void ReportWindow();
    void PrintShown(const std::string& name);
    void SnapshotWindow();

    DemoRunOptions _options;
    std::unique_ptr<engine::Device> _device;
    std::unique_ptr<engine::Device::Scope> _scope;
    std::unique_ptr<engine::ui::Driver> _driver;
    std::string _shown;
    std::string _snapshotShown;
};
