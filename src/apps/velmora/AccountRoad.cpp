/*
 * Drives the client's windows by script through an avatar change, a password change and a fresh
 * login, counting each stage that holds. RunAccountRoad works through one DemoRun, and ConfirmWith
 * finishes both changes by answering the password prompt and judging the message box. The order
 * matters: both prompts take the old password, and only the last login takes the new one. An
 * exception from a stage ends the road there, so the count returned is the number of stages passed
 * before it.
 */
#include "apps/velmora/AccountRoad.h"

#include <exception>
#include <iostream>
#include <string>

#include "apps/velmora/DemoRun.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/account/AccountScreen.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/ui/Text.h"

namespace {

const std::string kAccount = "AccountScreen/";
const std::string kPrompt = kAccount + "ConfirmPopup/";

// Confirms the change in the prompt and waits for the platform's verdict in the message box.
void ConfirmWith(DemoRun& run, const std::string& password) {
    // The popup has to be showing before its field is retyped, since the click that opens it came
    // just before this call.
    run.WaitFor("the password prompt", [&run] { return run.Driver().IsShown(kPrompt + "PassInput"); });
    run.Retype(kPrompt + "PassInput", password);
    run.Click(kPrompt + "SendButton");
    run.WaitFor("the platform's answer", [] {
        // The box is looked up afresh on each poll; a missing box counts as no answer yet.
        engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
        return box && box->GetGameObject().ActiveSelf();
    });
    engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
    // Both texts are copied before the box is dismissed below. A missing title label gives an
    // empty title, which ends up as a refusal.
    const std::string title = box->Title ? box->Title->GetText() : "";
    const std::string message = box->Message ? box->Message->GetText() : "";
    std::cout << "  " << title << ": " << message << "\n";
    box->OnOkButton();
    run.Settle();
    // The title alone separates success from refusal, and the match is exact, so this literal has
    // to equal the box's title letter for letter. By now the box is closed in either case.
    if (title != "Congratilation") throw StepFailed("the change was refused: " + message);
}

}  // namespace

int RunAccountRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir,
                   const std::string& name, const std::string& password, std::string* failure) {
    // With "abc" as the current password this gives "abc-new", so the new password differs from
    // the old one whatever the input.
    const std::string newPassword = password + "-new";
    // Declared outside the try block so that the count survives an exception: a refused password
    // change returns 1.
    int steps = 0;
    try {
        std::cout << "run 3: the account window, after the automatic login\n";
        DemoRunOptions options;
        options.name = "demo-account";
        DemoRun run(settingsFile, prefsDir, options);
        run.WaitForWindow<MainWindow>("MainWindow");
        run.Click("MainWindow/Header/AccountMenuButton");
        run.Click("MainWindow/AccountMenu/AccountButton");
        run.WaitForWindow<AccountScreen>("AccountScreen");
        std::cout << "  account of " << run.Read(kAccount + "UserName") << " <" << run.Read(kAccount + "Email")
                  << ">\n";

        std::cout << "run 3: avatar change\n";
        run.Click(kAccount + "AvatarButton");
        run.Click(kAccount + "AvatarPopup/Avatar3");
        ConfirmWith(run, password);
        const auto& user = GlobalUIManager::SessionData()->User();
        // Checks the session's user data rather than the screen; a picture that is absent and one
        // with no bytes both fail the step.
        if (!user.UserData().Picture || user.UserData().Picture->empty())
            throw StepFailed("the user has no new picture");
        std::cout << "  the new avatar: " << user.UserData().Picture->size() << " bytes of JPEG\n";
        ++steps;

        std::cout << "run 3: password change\n";
        run.Retype(kAccount + "PasswordInput", newPassword);
        run.Retype(kAccount + "RepeatPasswordInput", newPassword);
        run.Click(kAccount + "SavePasswordButton");
        // The prompt is answered with the old password, although the form above was filled with
        // the new one.
        ConfirmWith(run, password);
        ++steps;

        std::cout << "run 3: logout, and login with the new password\n";
        // The logout button sits in the main window's menu, so the account window has to be left
        // first.
        run.Click(kAccount + "ExitButton");
        run.WaitForWindow<MainWindow>("MainWindow");
        run.Click("MainWindow/Header/AccountMenuButton");
        run.Click("MainWindow/AccountMenu/LogoutButton");
        run.WaitForWindow<LoginWindow>("LoginWindow");
        run.Retype("LoginWindow/LoginInput", name);
        run.Retype("LoginWindow/PasswordInput", newPassword);
        run.Click("LoginWindow/LoginButton");
        run.WaitForWindow<MainWindow>("MainWindow");
        ++steps;
    } catch (const std::exception& e) {
        // The caller may pass null for failure; then only a count below kAccountRoadSteps tells
        // that the road broke off.
        if (failure) *failure = e.what();
    }
    return steps;
}
