#include "apps/velmora/AccountRoad.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/account/AccountScreen.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/SceneRegistry.h"

namespace {

struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const std::string kAccount = "AccountScreen/";
const std::string kPrompt = kAccount + "ConfirmPopup/";

// One run of the client on the real clock, driven through its interface.
class AccountRun {
public:
    AccountRun(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir) {
        engine::DeviceOptions options;
        options.name = "demo-account";
        options.dataDir = prefsDir;
        options.settingsFile = settingsFile;
        options.clock = std::make_unique<engine::RealClock>();
        _device = std::make_unique<engine::Device>(std::move(options));
        _scope = std::make_unique<engine::Device::Scope>(*_device);
        _driver = std::make_unique<engine::ui::Driver>(*_device);
        scenes::RegisterAll(*_device);
        _device->Scenes().LoadScene(scenes::kBootScene);
    }
    ~AccountRun() {
        _driver.reset();
        _scope.reset();
        _device.reset();
    }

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
    }
    template <class T>
    void WaitForWindow(const std::string& name) {
        WaitFor("the window " + name, [] {
            UiManager* manager = GlobalUIManager::GetUiManager();
            T* window = manager ? manager->FindWindow<T>() : nullptr;
            return window && manager->CurrentItem() == window && !window->Animating() &&
                   window->GetGameObject().ActiveInHierarchy();
        });
        std::cout << "  window shown: " << name << "\n";
    }
    void Type(const std::string& path, const std::string& text) {
        _driver->Get<engine::ui::InputField>(path).SetText("");
        _driver->Type(path, text);
        Settle();
    }
    void Click(const std::string& path) {
        if (!_driver->Click(path)) throw StepFailed(path + " took no click");
        Settle();
    }
    std::string Read(const std::string& path) { return _driver->ReadText(path, true); }

    // Confirms the change in the prompt and waits for the platform's verdict in the message box.
    void ConfirmWith(const std::string& password) {
        WaitFor("the password prompt", [this] { return _driver->IsShown(kPrompt + "PassInput"); });
        Type(kPrompt + "PassInput", password);
        Click(kPrompt + "SendButton");
        WaitFor("the platform's answer", [] {
            engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
            return box && box->GetGameObject().ActiveSelf();
        });
        engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
        const std::string title = box->Title ? box->Title->GetText() : "";
        const std::string message = box->Message ? box->Message->GetText() : "";
        std::cout << "  " << title << ": " << message << "\n";
        box->OnOkButton();
        Settle();
        if (title != "Congratilation") throw StepFailed("the change was refused: " + message);
    }

private:
    void Settle() {
        for (int i = 0; i < 3; ++i) Frame();
    }

    std::unique_ptr<engine::Device> _device;
    std::unique_ptr<engine::Device::Scope> _scope;
    std::unique_ptr<engine::ui::Driver> _driver;
};

}  // namespace

int RunAccountRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir,
                   const std::string& name, const std::string& password, std::string* failure) {
    const std::string newPassword = password + "-new";
    int steps = 0;
    try {
        std::cout << "run 3: the account window, after the automatic login\n";
        AccountRun run(settingsFile, prefsDir);
        run.WaitForWindow<MainWindow>("MainWindow");
        run.Click("MainWindow/Header/AccountMenuButton");
        run.Click("MainWindow/AccountMenu/AccountButton");
        run.WaitForWindow<AccountScreen>("AccountScreen");
        std::cout << "  account of " << run.Read(kAccount + "UserName") << " <" << run.Read(kAccount + "Email") << ">\n";

        std::cout << "run 3: avatar change\n";
        run.Click(kAccount + "AvatarButton");
        run.Click(kAccount + "AvatarPopup/Avatar3");
        run.ConfirmWith(password);
        const auto& user = GlobalUIManager::SessionData()->User();
        if (!user.UserData().Picture || user.UserData().Picture->empty()) throw StepFailed("the user has no new picture");
        std::cout << "  the new avatar: " << user.UserData().Picture->size() << " bytes of JPEG\n";
        ++steps;

        std::cout << "run 3: password change\n";
        run.Type(kAccount + "PasswordInput", newPassword);
        run.Type(kAccount + "RepeatPasswordInput", newPassword);
        run.Click(kAccount + "SavePasswordButton");
        run.ConfirmWith(password);
        ++steps;

        std::cout << "run 3: logout, and login with the new password\n";
        run.Click(kAccount + "ExitButton");
        run.WaitForWindow<MainWindow>("MainWindow");
        run.Click("MainWindow/Header/AccountMenuButton");
        run.Click("MainWindow/AccountMenu/LogoutButton");
        run.WaitForWindow<LoginWindow>("LoginWindow");
        run.Type("LoginWindow/LoginInput", name);
        run.Type("LoginWindow/PasswordInput", newPassword);
        run.Click("LoginWindow/LoginButton");
        run.WaitForWindow<MainWindow>("MainWindow");
        ++steps;
    } catch (const std::exception& e) {
        if (failure) *failure = e.what();
    }
    return steps;
}
