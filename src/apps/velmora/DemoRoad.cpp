/*
 * Runs the whole demo in order and turns its outcome into an exit code. Two runs made here create
 * an account and prove that its session is remembered; the other roads then follow, the first ones
 * on the same prefs folder and the match ones in folders of their own. All of them count into one
 * step total, and the first exception ends the sequence. The account road comes last, only after
 * everything before it held, with the name and password made here.
 */
#include "apps/velmora/DemoRoad.h"

#include <exception>
#include <iostream>
#include <random>
#include <string>

#include "apps/velmora/AccountRoad.h"
#include "apps/velmora/BubbleRoad.h"
#include "apps/velmora/CashierRoad.h"
#include "apps/velmora/DemoRun.h"
#include "apps/velmora/FightRoad.h"
#include "apps/velmora/HistoryRoad.h"
#include "apps/velmora/LobbyRoad.h"
#include "apps/velmora/MatchRoad.h"
#include "apps/velmora/RifleMenuRoad.h"
#include "apps/velmora/RifleRoad.h"
#include "apps/velmora/Snapshots.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/lobby/MainWindow.h"

namespace {

const std::string kMain = "MainWindow";
const std::string kBalance = "MainWindow/Header/AvailableMoney";

// The first road's runs boot to the menu and print each window as it shows.
DemoRunOptions DemoRoadRun(const char* name) {
    DemoRunOptions options;
    options.name = name;
    options.waitForMenu = true;
    options.reportWindows = true;
    return options;
}

std::string NewPlayerName() {
    std::random_device seed;
    // Both bounds are included, so the suffix has five digits: 48213 gives "demo48213". A random
    // name makes a clash with an account of an earlier demo unlikely.
    return "demo" + std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
}

}  // namespace

int RunDemoRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir) {
    // Run 1 must meet the login window, so no remembered session may be left over. The folder is
    // not cleared again, because the later runs live on what run 1 stores in it.
    std::filesystem::remove_all(prefsDir);
    const std::string name = NewPlayerName();
    const std::string email = name + "@example.com";
    const std::string password = "Velmora#2026";
    int steps = 0;
    std::string failure;
    try {
        {
            std::cout << "run 1: start-up\n";
            // The enclosing block destroys this run before run 2 opens a device on the same prefs
            // folder.
            DemoRun run(settingsFile, prefsDir, DemoRoadRun("demo-1"));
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
            // The window can be up before its balance text is filled in, so the text is awaited
            // separately before it is printed.
            run.WaitFor("the balance", [&] { return !run.Read(kBalance).empty(); });
            std::cout << "  balance: " << run.Read(kBalance) << "\n";
            const std::string bonus = "GiftMenu/RegistrationBonusWindow";
            // The offer is optional: it is dismissed when it shows, and the sign-up step counts
            // either way.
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
            // Run 2 depends on this toggle: it waits for the main window without typing any
            // credentials.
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
            DemoRun run(settingsFile, prefsDir, DemoRoadRun("demo-2"));
            run.WaitForWindow<MainWindow>();
            run.WaitFor("the balance", [&] { return !run.Read(kBalance).empty(); });
            std::cout << "  balance: " << run.Read(kBalance) << "\n";
            ++steps;
            run.Quit();
        }
        // The roads take steps by reference, so the count stays right when one throws midway. If
        // the cashier road fails at its third step, steps is 5 + 2 = 7.
        RunCashierRoad(settingsFile, prefsDir, steps);
        RunHistoryRoad(settingsFile, prefsDir, steps);
        // The match roads work in siblings of the prefs folder: with prefs in out/prefs, this one
        // uses out/match.
        RunMatchRoad(prefsDir.parent_path() / "match", steps);
        RunLobbyRoad(prefsDir.parent_path() / "lobby", steps);
        RunFightRoad(prefsDir.parent_path() / "fight", steps);
        RunBubbleRoad(prefsDir.parent_path() / "bubble", steps);
        RunRifleMenuRoad(prefsDir.parent_path() / "rifle-menu", steps);
        RunRifleRoad(prefsDir.parent_path() / "rifle", steps);
    } catch (const std::exception& e) {
        // The text doubles as the failure flag tested below.
        failure = e.what();
    }
    // Unlike the other roads, this one returns its own count and hands its reason back through the
    // pointer.
    if (failure.empty()) steps += RunAccountRoad(settingsFile, prefsDir, name, password, &failure);
    // The 5 stands for the steps counted in this function: start-up, sign-up, logout, login and
    // automatic login. A step added to either run above has to be added here too.
    const int total = 5 + kCashierRoadSteps + kHistoryRoadSteps + kMatchRoadSteps + kLobbyRoadSteps + kFightRoadSteps +
                      kBubbleRoadSteps + kRifleMenuRoadSteps + kRifleRoadSteps + kAccountRoadSteps;
    if (!failure.empty()) {
        std::cout << "demo FAILED after " << steps << " of " << total << " steps: " << failure
                  << Snapshots::SummaryNote() << "\n";
        return 1;
    }
    std::cout << "demo passed: " << total << " of " << total
              << " steps (start-up, sign-up, logout, login, automatic login, " << kCashierRoadSummary
              << ", a settled game, its history and result, match funding, match seating, " << kLobbyRoadSummary << ", "
              << kFightRoadSummary << ", " << kBubbleRoadSummary << ", " << kRifleMenuRoadSummary << ", "
              << kRifleRoadSummary << ", " << kAccountRoadSummary << ")" << Snapshots::SummaryNote() << "\n";
    return 0;
}
