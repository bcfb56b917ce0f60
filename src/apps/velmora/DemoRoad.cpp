#include "apps/velmora/DemoRoad.h"

#include <chrono>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "apps/velmora/AccountRoad.h"
#include "apps/velmora/CashierRoad.h"
#include "apps/velmora/HistoryRoad.h"
#include "apps/velmora/MatchRoad.h"
#include "client/core/GlobalUIManager.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/framework/UiWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/Diagnostics.h"
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/SceneRegistry.h"

namespace {

struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One run of the client: a device on the real clock, booted until its menu shows a window.
class Run {
public:
    Run(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir, const char* name) {
        engine::DeviceOptions options;
        options.name = name;
        options.dataDir = prefsDir;
        options.settingsFile = settingsFile;
        options.clock = std::make_unique<engine::RealClock>();
        _device = std::make_unique<engine::Device>(std::move(options));
        _scope = std::make_unique<engine::Device::Scope>(*_device);
        _driver = std::make_unique<engine::ui::Driver>(*_device);
        _shown = std::make_shared<std::string>();
        scenes::RegisterAll(*_device);
        _device->Scenes().LoadScene(scenes::kBootScene);
        WaitFor("the menu scene", [this] { return _device->Scenes().ActiveSceneName() == "Menu" && Current(); });
    }
    ~Run() {
        _driver.reset();
        _scope.reset();
        _device.reset();
    }

    // Frames until the condition holds, waiting on the network between frames.
    void WaitFor(const std::string& what, const std::function<bool()>& condition, double seconds = 20.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) throw StepFailed("timed out waiting for " + what);
            Frame();
        }
        Frame();
    }
    void Frame() {
        engine::web::DeviceWebClient::Of(*_device).Poll(5);
        _device->Step();
        ReportWindow();
    }

    template <class T>
    void WaitForWindow() {
        WaitFor(std::string("the window ") + engine::TypeName(typeid(T)), [this] {
            UiManager* manager = GlobalUIManager::GetUiManager();
            T* window = manager ? manager->FindWindow<T>() : nullptr;
            return window && manager->CurrentItem() == window && !window->Animating() &&
                   window->GetGameObject().ActiveInHierarchy();
        });
    }

    void Type(const std::string& path, const std::string& text) {
        _driver->Type(path, text);
        Settle();
    }
    void Click(const std::string& path) {
        if (!_driver->Click(path)) throw StepFailed(path + " took no click");
        Settle();
    }
    void SetToggle(const std::string& path, bool on) {
        if (_driver->Get<engine::ui::Toggle>(path).IsOn() != on) Click(path);
    }
    std::string Read(const std::string& path) { return _driver->ReadText(path, true); }
    bool IsShown(const std::string& path) { return _driver->Find(path, true) && _driver->IsShown(path); }
    engine::Device& Device() { return *_device; }

    void Quit() {
        _device->Quit();
        std::cout << "  the client quits\n";
    }

private:
    UiWindow* Current() const {
        UiManager* manager = GlobalUIManager::GetUiManager();
        return manager ? manager->CurrentItem() : nullptr;
    }
    void ReportWindow() {
        UiWindow* current = Current();
        std::string name = current ? current->Name() : "";
        if (!name.empty() && name != *_shown) {
            *_shown = name;
            std::cout << "  window shown: " << name << "\n";
        }
    }
    void Settle() {
        for (int i = 0; i < 3; ++i) Frame();
    }

    std::unique_ptr<engine::Device> _device;
    std::unique_ptr<engine::Device::Scope> _scope;
    std::unique_ptr<engine::ui::Driver> _driver;
    std::shared_ptr<std::string> _shown;
};

const std::string kMain = "MainWindow";
const std::string kBalance = "MainWindow/Header/AvailableMoney";

std::string NewPlayerName() {
    std::random_device seed;
    return "demo" + std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
}

}  // namespace

int RunDemoRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir) {
    std::filesystem::remove_all(prefsDir);
    const std::string name = NewPlayerName();
    const std::string email = name + "@example.com";
    const std::string password = "Velmora#2026";
    int steps = 0;
    std::string failure;
    try {
        {
            std::cout << "run 1: start-up\n";
            Run run(settingsFile, prefsDir, "demo-1");
            run.WaitForWindow<LoginWindow>();
            ++steps;

            std::cout << "run 1: sign-up of " << name << "\n";
            run.Click("LoginWindow/SignUpButton");
            run.WaitForWindow<RegistrationWindow>();
            const std::string form = "RegistrationWindow/";
            run.Type(form + "LoginInput", name);
            run.Type(form + "EmailInput", email);
            run.Type(form + "RepeatEmailInput", email);
            run.Type(form + "PasswordInput", password);
            run.Type(form + "RepeatPasswordInput", password);
            run.Click(form + "CountryChoser");
            run.Click(form + "CountryPopup/Germany");
            run.SetToggle(form + "Agreement", true);
            run.Click(form + "CreateAccountButton");
            run.WaitForWindow<MainWindow>();
            run.WaitFor("the balance", [&] { return !run.Read(kBalance).empty(); });
            std::cout << "  balance: " << run.Read(kBalance) << "\n";
            const std::string bonus = "GiftMenu/RegistrationBonusWindow";
            if (run.IsShown(bonus)) {
                std::cout << "  registration bonus offered: skipped\n";
                run.Click(bonus + "/SkipButton");
            }
            ++steps;

            std::cout << "run 1: logout\n";
            run.Click("MainWindow/Header/AccountMenuButton");
            run.Click("MainWindow/AccountMenu/LogoutButton");
            run.WaitForWindow<LoginWindow>();
            ++steps;

            std::cout << "run 1: login with name and password, remember me\n";
            run.Type("LoginWindow/LoginInput", name);
            run.Type("LoginWindow/PasswordInput", password);
            run.SetToggle("LoginWindow/RememberMe", true);
            run.Click("LoginWindow/LoginButton");
            run.WaitForWindow<MainWindow>();
            run.WaitFor("the balance", [&] { return !run.Read(kBalance).empty(); });
            std::cout << "  balance: " << run.Read(kBalance) << "\n";
            ++steps;
            run.Quit();
        }
        {
            std::cout << "run 2: start-up with the remembered session\n";
            Run run(settingsFile, prefsDir, "demo-2");
            run.WaitForWindow<MainWindow>();
            run.WaitFor("the balance", [&] { return !run.Read(kBalance).empty(); });
            std::cout << "  balance: " << run.Read(kBalance) << "\n";
            ++steps;
            run.Quit();
        }
        RunCashierRoad(settingsFile, prefsDir, steps);
        RunHistoryRoad(settingsFile, prefsDir, steps);
        RunMatchRoad(prefsDir.parent_path() / "match", steps);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) steps += RunAccountRoad(settingsFile, prefsDir, name, password, &failure);
    const int total = 5 + kCashierRoadSteps + kHistoryRoadSteps + kMatchRoadSteps + kAccountRoadSteps;
    if (!failure.empty()) {
        std::cout << "demo FAILED after " << steps << " of " << total << " steps: " << failure << "\n";
        return 1;
    }
    std::cout << "demo passed: " << total << " of " << total << " steps (start-up, sign-up, logout, login, automatic login, "
              << kCashierRoadSummary << ", a settled game, its history and result, match funding, match seating, "
              << kAccountRoadSummary << ")\n";
    return 0;
}
