/*
 * Runs a client device frame by frame and drives its interface for the demo's roads. Frame is the
 * single place where time advances: it polls the network, steps the device, then reports and
 * pictures the current window. WaitFor repeats it up to a deadline, and Settle repeats it after
 * each click or edit, so a road can read the outcome straight away.
 */
#include "apps/velmora/DemoRun.h"

#include "apps/velmora/Snapshots.h"

#include <chrono>
#include <iostream>

#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/SceneRegistry.h"

DemoRun::DemoRun(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir,
                 DemoRunOptions options)
    : _options(std::move(options)) {
    engine::DeviceOptions device;
    device.name = _options.name;
    device.dataDir = prefsDir;
    device.settingsFile = settingsFile;
    device.clock = std::make_unique<engine::RealClock>();
    _device = std::make_unique<engine::Device>(std::move(device));
    if (!_options.boot) return;
    // The scope comes first, so that the driver and the scenes are set up with this device
    // current; it is held until the destructor.
    _scope = std::make_unique<engine::Device::Scope>(*_device);
    _driver = std::make_unique<engine::ui::Driver>(*_device);
    scenes::RegisterAll(*_device);
    _device->Scenes().LoadScene(scenes::kBootScene);
    if (_options.waitForMenu) {
        // An active menu scene is not enough, since its window manager may not have a current
        // window yet.
        WaitFor("the menu scene", [this] { return _device->Scenes().ActiveSceneName() == "Menu" && Current(); });
    }
}

DemoRun::~DemoRun() {
    // The driver and the scope both refer to the device, so they go before it.
    _driver.reset();
    _scope.reset();
    _device.reset();
}

void DemoRun::WaitFor(const std::string& what, const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds costs only the closing
    // frame and cannot time out.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw StepFailed("timed out waiting for " + what);
        Frame();
    }
    Frame();
}

void DemoRun::Frame() {
    engine::web::DeviceWebClient::Of(*_device).Poll(5);
    _device->Step();
    if (_options.reportWindows) ReportWindow();
    SnapshotWindow();
}

void DemoRun::Type(const std::string& path, const std::string& text) {
    Driver().Type(path, text);
    Settle();
}

void DemoRun::Retype(const std::string& path, const std::string& text) {
    Driver().Get<engine::ui::InputField>(path).SetText("");
    Type(path, text);
}

void DemoRun::Click(const std::string& path) {
    if (!Driver().Click(path)) throw StepFailed(path + " took no click");
    Settle();
}

void DemoRun::SetToggle(const std::string& path, bool on) {
    // A click flips the toggle, so one already in the wanted state is left alone.
    if (Driver().Get<engine::ui::Toggle>(path).IsOn() != on) Click(path);
}

std::string DemoRun::Read(const std::string& path) { return Driver().ReadText(path, true); }

bool DemoRun::Exists(const std::string& path) { return Driver().Find(path) != nullptr; }

// The lookup comes first so that a path naming nothing gives false.
bool DemoRun::IsShown(const std::string& path) { return Driver().Find(path, true) && Driver().IsShown(path); }

void DemoRun::Quit() {
    _device->Quit();
    std::cout << "  the client quits\n";
}

engine::ui::Driver& DemoRun::Driver() {
    if (!_driver) throw StepFailed("the run " + _options.name + " has no interface");
    return *_driver;
}

UiWindow* DemoRun::Current() {
    UiManager* manager = GlobalUIManager::GetUiManager();
    return manager ? manager->CurrentItem() : nullptr;
}

void DemoRun::ReportWindow() {
    UiWindow* current = Current();
    const std::string name = current ? current->Name() : "";
    // A moment without a window leaves _shown as it was. LoginWindow, none, LoginWindow prints one
    // entry; LoginWindow, MainWindow, LoginWindow prints three.
    if (!name.empty() && name != _shown) PrintShown(name);
}

void DemoRun::PrintShown(const std::string& name) {
    _shown = name;
    std::cout << "  window shown: " << name << "\n";
}

void DemoRun::Snapshot(const std::string& label) {
    if (Snapshots* snapshots = Snapshots::Active()) snapshots->Take(*_device, label);
}

// A window is taken once it has come to rest, not while it scales in.
void DemoRun::SnapshotWindow() {
    if (!_options.boot || !Snapshots::Active()) return;
    UiWindow* current = Current();
    if (!current || current->Animating() || !current->GetGameObject().ActiveInHierarchy()) return;
    // Pictures are taken on a change of name, so a window that stays up is not taken again on each
    // frame.
    if (current->Name() == _snapshotShown) return;
    _snapshotShown = current->Name();
    Snapshot(_snapshotShown);
}

void DemoRun::Settle() {
    for (int i = 0; i < 3; ++i) Frame();
}
