/*
 * Routes show, hide and back requests to the registered windows and replaces one window by another
 * in two steps. ShowByType hides the current window, records it as previous and keeps the new
 * config; when the previous window raises Hidden, OnItemHidden shows the new current one with that
 * config. On-top windows are listed apart and leave the current window as it is. Initiate has to
 * run before a window is asked for, because it fills the type map and subscribes to the events
 * that drive the second step.
 */
#include "client/ui/framework/UiManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "client/core/GlobalUIManager.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/lobby/GameLobby.h"
#include "client/ui/framework/GameStartUiEventArgs.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/SceneRequestEventArgs.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/framework/UiTypeName.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"

namespace {
engine::ui::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}
}  // namespace

void UiManager::Initiate() {
    _currentItem.Reset();
    _windows.clear();
    _subscriptions.clear();
    engine::Log& log = GetDevice().Log();
    for (UiWindow* window : GetComponentsInChildren<UiWindow>(true)) {
        if (window->IsPendingDestroy()) continue;
        std::type_index key(typeid(*window));
        if (_windows.contains(key)) {
            log.Error("UIManager :: Found duplicate object: " + window->Name() + ". Destroying the duplicate.");
            // The window found first keeps the type; this one gets neither subscriptions nor
            // Initiate.
            GetDevice().Destroy(window);
            continue;
        }
        _subscriptions.push_back(window->Shown.Add([this](const UiEventArgs& args) { OnItemShown(args); }));
        _subscriptions.push_back(window->Hidden.Add([this](const UiEventArgs& args) { OnItemHidden(args); }));
        _subscriptions.push_back(window->Custom.Add([this](const UiEventArgs& args) { OnItemCustom(args); }));
        _windows.emplace(key, window);
        window->Initiate(*this);
    }

    if (engine::ui::Button* button = ButtonOf(_backButton)) {
        // Without the removal a second Initiate would make one click go back twice.
        button->onClick.RemoveListener(_backButtonListener);
        _backButtonListener = button->onClick.AddListener(*this, [this] { OnBackPressed(); });
    }

    // The popup goes to whichever menu is current when an operation runs; in a game scene there is
    // none and the operations run without it.
    VelmoraServices::SetProgressBarHooks(
        [] {
            // Looked up on each call instead of captured, so the hooks hold no pointer to a
            // manager that may go with its scene.
            if (UiManager* manager = GlobalUIManager::GetUiManager()) {
                manager->Show<LoadingPopup>(std::make_shared<ShowConfig>(ShowType::OnTop));
            }
        },
        [] {
            if (UiManager* manager = GlobalUIManager::GetUiManager()) manager->Hide<LoadingPopup>();
        });
}

// With A active, showing B by Replace makes A previous and B current, and B appears after A's
// Hidden. If C is asked for while A is still hiding, B is current but inactive, so C is shown at
// once, and A's Hidden is ignored because previous is now B.
void UiManager::ShowByType(const std::type_info& type, std::shared_ptr<ShowConfig> config) {
    try {
        const ShowType showType = config ? config->ShowType : ShowType::Replace;
        if (showType == ShowType::OnTop) {
            UiWindow& window = WindowOf(type);
            AddOnTop(window);
            window.Show(std::move(config));
            return;
        }

        // The list is emptied before the hides, so a handler that adds to it cannot disturb the
        // loop.
        for (const engine::Ref<UiWindow>& onTop : std::exchange(_onTopsubwindows, {})) {
            if (UiWindow* window = onTop.Get()) window->Hide();
        }

        UiWindow* current = _currentItem.Get();
        if (current) _previousItem = current;
        if (current && current->GetGameObject().ActiveSelf()) {
            // The new window follows when this one reports Hidden.
            current->Hide();
            _currentShowConfig = config;
        } else {
            WindowOf(type).Show(config);
        }
        UiWindow& window = WindowOf(type);
        _currentItem = &window;

        if (showType == ShowType::ReplaceAndOnTop) {
            AddOnTop(window);
            // If the window was already shown above, it is active by now and this call starts no
            // second run. When another window is being replaced, the Show that OnItemHidden makes
            // later is ignored the same way.
            window.Show(config);
        }
    } catch (const std::exception& failure) {
        GetDevice().Log().Error("UIManager :: Could not show window of type " + UiTypeName(type) + ": " +
                                UiFailureText(failure));
    }
}

void UiManager::HideByType(const std::type_info& type) {
    try {
        WindowOf(type).Hide();
    } catch (const std::exception& failure) {
        GetDevice().Log().Error(UiHideFailureText(type, failure));
    }
}

void UiManager::OnBackPressed() {
    // The window below the loading popup waits for its operation's reply; leaving it would drop it.
    const UiWindow* popup = FindWindow(typeid(LoadingPopup));
    if (popup && popup->GetGameObject().ActiveInHierarchy()) return;
    try {
        UiWindow* current = _currentItem.Get();
        if (!current) throw std::logic_error("No current window.");
        current->OnBackPressed();
    } catch (const std::exception& failure) {
        GetDevice().Log().Error("UIManager :: Back Press error: " + UiFailureText(failure));
    }
}

UiWindow* UiManager::FindWindow(const std::type_info& type) const {
    auto found = _windows.find(std::type_index(type));
    return found == _windows.end() ? nullptr : found->second.Get();
}

void UiManager::Update() {
    if (!GlobalUIManager::SessionData()) return;
    const UiWindow* current = _currentItem.Get();
    const UiWindow* previous = _previousItem.Get();
    // During a replacement the animating window is the previous one, as the current has not been
    // shown yet, so both are checked.
    if ((current && current->Animating()) || (previous && previous->Animating())) return;
    if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::Escape)) OnBackPressed();
}

UiWindow& UiManager::WindowOf(const std::type_info& type) const {
    UiWindow* window = FindWindow(type);
    if (!window) throw std::out_of_range(UiTypeName(type) + " is not a registered window");
    return *window;
}

// Keeps one entry per window, so the next Replace hides a twice-shown popup once.
void UiManager::AddOnTop(UiWindow& window) {
    bool listed = std::any_of(_onTopsubwindows.begin(), _onTopsubwindows.end(),
                              [&](const engine::Ref<UiWindow>& onTop) { return onTop.Get() == &window; });
    if (!listed) _onTopsubwindows.emplace_back(&window);
}

void UiManager::ConfigurateCommonViews(const WindowViewConfig* config) {
    UiWindow* current = _currentItem.Get();
    if (!current) {
        GetDevice().Log().Warning("UIManager :: Current tab is null, nothing to configure.");
        return;
    }
    // A window without its own config, on top or not, takes the current window's setting; if both
    // lack one the button is hidden.
    if (!config) config = current->windowViewConfig.get();
    if (_backButton) _backButton->SetActive(config && config->hasBackButton);
}

void UiManager::OnItemShown(const UiEventArgs& args) {
    auto* window = dynamic_cast<UiWindow*>(args.Sender.Get());
    ConfigurateCommonViews(window ? window->windowViewConfig.get() : nullptr);
}

void UiManager::OnItemHidden(const UiEventArgs& args) {
    UiItemBase* previous = _previousItem.Get();
    // On-top windows report Hidden too; only the previous window's report completes a replacement.
    if (!previous || args.Sender.Get() != previous) return;
    if (UiWindow* current = _currentItem.Get()) current->Show(std::exchange(_currentShowConfig, nullptr));
}

void UiManager::OnItemCustom(const UiEventArgs& args) {
    if (const auto* sceneRequest = dynamic_cast<const SceneRequestEventArgs*>(&args)) {
        SceneLoadRequest.Raise(sceneRequest->RequestedScene);
    }
    const auto* gameStart = dynamic_cast<const GameStartUiEventArgs*>(&args);
    // The sender is still the subwindow here because UiWindow passes the args on unchanged; the
    // same event from another kind of sender opens no lobby.
    if (gameStart && dynamic_cast<StartGameSubwindow*>(args.Sender.Get())) Show<GameLobby>(gameStart->Config);
}
