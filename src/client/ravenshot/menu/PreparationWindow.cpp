/*
 * Counts service events while the loading fragment is shown and turns them into a percentage, then
 * starts the tutorial or opens the modes window. Awake subscribes to the events; showing the
 * loading fragment with startLoading set resets the count and asks for the version, which begins
 * the chain. Each event goes through OnLoadStepComplete, which also updates the stored run count
 * once per loading. Reconnect takes a shorter path that depends only on a connection check.
 */
#include "client/ravenshot/menu/PreparationWindow.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/service/ConnectionChecker.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Kept per device and not in the window, so the static RunNubmer can read it without an instance.
struct Shared {
    int runNumber = 0;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

// Steps are counted by arrival, not by kind: an event that arrives twice counts twice.
constexpr NetworkingEvent kLoadSteps[] = {
    NetworkingEvent::VersionVerified,       NetworkingEvent::Registrated,
    NetworkingEvent::Authenticated,         NetworkingEvent::PlayerInfoReceived,
    NetworkingEvent::QuestRequestCompleted, NetworkingEvent::CurrentTournamentRequestCompleted,
};

}  // namespace

int PreparationWindow::RunNubmer() { return State().runNumber; }

std::string PreparationWindow::LoadingPercent(int step, int maximum) {
    // 2 of 5 gives 40, and 1 of 3 gives 33.3, rounded to 33. A maximum of zero or less counts as
    // finished and gives 100, which also avoids a division by zero.
    double percent = maximum > 0 ? static_cast<double>(step) / maximum * 100.0 : 100.0;
    // Later steps than the maximum still arrive (six events for five steps); the text stays at 100.
    percent = std::clamp(percent, 0.0, 100.0);
    return "Loading " + std::to_string(static_cast<long long>(std::llround(percent))) + "%";
}

void PreparationWindow::Awake() {
    if (auto* button = UpdateButton ? UpdateButton->GetComponent<engine::ui::Button>() : nullptr) {
        button->onClick.AddListener(*this, [this] { UpdateGame(); });
    }
    if (auto* button = ReconnectButton ? ReconnectButton->GetComponent<engine::ui::Button>() : nullptr) {
        button->onClick.AddListener(*this, [this] { Reconnect(); });
    }
    // On waking, before the first show can start the chain whose steps it counts.
    for (NetworkingEvent event : kLoadSteps) {
        NetworkingObserver::Subscribe(event, {this, 0}, [this, event](RequestType, const NetArg&) {
            const bool counted = OnLoadStepComplete();
            // The version reply goes on only to a request without a reply; the player's data, the
            // quest and the tournament follow from here, so that the loading can end.
            if (counted && event == NetworkingEvent::VersionVerified) {
                NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::GetPlayerInfo, true);
            }
        });
    }
}

// The handlers hold a plain pointer to this window, so they must be removed before it goes. All of
// them were added under the one key {this, 0}.
void PreparationWindow::OnDestroy() { NetworkingObserver::Unsubscribe({this, 0}); }

void PreparationWindow::Show(std::any args) { BaseWindow::Show(std::move(args)); }

void PreparationWindow::OnShown(std::any args) {
    WindowShown.Raise(*this);
    // A Fragment argument selects what to show, and Loading then starts the chain. Any other
    // argument skips loading and goes on to the modes window.
    if (const auto* fragment = std::any_cast<Fragment>(&args)) {
        ShowFragment(*fragment, true);
    } else {
        ShowMainWindowWithDelay(0.1);
    }
}

void PreparationWindow::ShowFragment(Fragment fragment, bool startLoading) {
    ShownFragment = fragment;
    const bool message = fragment != Fragment::Loading;
    if (MessageObject) MessageObject->SetActive(message);
    if (LoadingObject) LoadingObject->SetActive(!message);
    switch (fragment) {
        case Fragment::Update:
            if (UpdateButton) UpdateButton->SetActive(true);
            if (ReconnectButton) ReconnectButton->SetActive(false);
            if (MessageHeader) MessageHeader->SetText("UPDATE AVAILABLE");
            if (MessageText) MessageText->SetText("Please, update your game");
            break;
        case Fragment::NoConnection:
            if (UpdateButton) UpdateButton->SetActive(false);
            if (ReconnectButton) ReconnectButton->SetActive(true);
            if (MessageHeader) MessageHeader->SetText("NO INTERNET CONNECTION");
            if (MessageText) MessageText->SetText("Need Internet connection to run this game");
            break;
        case Fragment::Loading:
            if (LoadingText) LoadingText->SetText("Connecting...");
            // Both are reset together: a count left from an earlier loading would end this one too
            // soon, and a set _loadDone would keep it from ending at all.
            _loadingStep = 0;
            _loadDone = false;
            // Nothing else asks for the version, which starts the chain of load requests.
            if (startLoading) NetworkingObserver::Dispatch(NetworkingEvent::Initiate, RequestType::GetVersion, {});
            break;
    }
}

// With a maximum of 5, steps 1 to 4 only update the text and return. Step 5 sets _loadDone and
// moves on, and a sixth is still counted but stops at that flag, so the run count and the window
// change happen once.
bool PreparationWindow::OnLoadStepComplete() {
    if (!IsShown() || ShownFragment != Fragment::Loading) return false;
    ++_loadingStep;
    if (LoadingText) LoadingText->SetText(LoadingPercent(_loadingStep, MaxLoadingSteps));
    if (_loadingStep < MaxLoadingSteps || _loadDone) return true;
    _loadDone = true;
    engine::Prefs& prefs = GetDevice().Prefs();
    // The number kept is that of earlier completed loadings: the first reads 0, stores 1 and goes
    // to the tutorial, the second reads 1 and opens the modes. It is saved before leaving this
    // window.
    State().runNumber = prefs.GetInt(RunsKey, 0);
    prefs.SetInt(RunsKey, State().runNumber + 1);
    prefs.Save();
    if (State().runNumber <= 0) {
        if (auto* app = Ravenshot::ApplicationManager::Instance()) {
            app->GoToTutorial();
        } else {
            GetDevice().Log().Warning("menu: no application manager to start the tutorial; opening the modes");
            ShowMainWindowWithDelay(0.1);
        }
    } else {
        ShowMainWindowWithDelay(0.1);
    }
    return true;
}

void PreparationWindow::ShowMainWindowWithDelay(double delay) {
    // The delay is a parameter and not a capture because a coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object, which is gone when this function
    // returns.
    auto run = [](double wait) -> engine::Task {
        co_await engine::Seconds(wait);
        MenuManager::ShowWindow(MenuManager::WindowType::Modes, MenuManager::WindowShowMode::ReplacePrevious, {});
    };
    StartTask(run(delay));
}

void PreparationWindow::Reconnect() {
    // Shows the loading text without requesting the version; the result of the check alone decides
    // what follows.
    ShowFragment(Fragment::Loading, false);
    // The answer may come after the window is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<PreparationWindow> self(this);
    ConnectionChecker::ForceInternetConnectionCheck([self](bool reachable) {
        if (!self) return;
        if (reachable) {
            self->ShowMainWindowWithDelay(0.1);
        } else {
            self->ShowFragment(Fragment::NoConnection, false);
        }
    });
}

void PreparationWindow::UpdateGame() {
    // The store page is a setting; with none there is nothing to open.
    GetDevice().Log().Info("menu: the update page is not offered on this device");
}

void PreparationWindow::Exit() { GetDevice().Quit(); }
