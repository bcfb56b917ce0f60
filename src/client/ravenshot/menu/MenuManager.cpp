/*
 * Keeps the stack of open windows in the menu scene and turns requests to show one into timed
 * changes, one after another. ShowWindow and ShowWindowObject queue a request in _pending; RunNext
 * takes the front one and starts Change, which hides the old window, waits, shows the new one and
 * calls RunNext again, while _isTransiting bars a second change. A window that closes reports to
 * OnWindowClosed, which shows the one below again. The static methods find the manager through
 * per-device state that Awake fills and OnDestroy clears.
 */
#include "client/ravenshot/menu/MenuManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "client/core/SceneType.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/FlagLoader.h"
#include "client/ravenshot/menu/CratesWindow.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/ModesWindow.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/UserInfoMessageBox.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Maths.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/image/Sprite.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Lives per device rather than per scene: OnDestroy resets only the instance, so the subscribers
// of onPlayerUpdated and the quit handler outlast a menu scene.
struct Shared {
    engine::Ref<MenuManager> instance;
    engine::Event<> onPlayerUpdated;
    std::function<void()> quit;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

// Compares the squared length, so vectors shorter than 0.00001 count as zero: {0.000001, 0} gives
// 1e-12 and passes, {0.001, 0} gives 1e-6 and does not. Window settings use a zero vector to mean
// "not set".
bool NearZero(engine::Vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }

// Fades from the alpha the group has now, so a fade that takes over from a stopped one starts
// without a jump. The group accepts or refuses input only once the fade has completed.
void FadeGroup(engine::ui::CanvasGroup* group, float to, bool easeInOut, bool interactableAtEnd) {
    if (!group) return;
    // The tween outlives this call and perhaps the group, so the callbacks hold a Ref and test it
    // instead of using the raw pointer.
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    auto tween = engine::tween::To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                                          [ref](float a) {
                                              if (ref) ref->SetAlpha(a);
                                          },
                                          to, MenuManager::PanelFadeTime);
    // Ties the tween to the group's pointer, which is what ControlCrossScreenPanel passes to Kill
    // to stop a running fade.
    tween.SetTarget(group);
    if (easeInOut) tween.SetEase(engine::tween::Ease::InOutCubic);
    tween.OnComplete([ref, interactableAtEnd] {
        if (ref) ref->SetInteractable(interactableAtEnd);
    });
}

}  // namespace

MenuManager* MenuManager::Instance() { return State().instance.Get(); }
engine::Event<>& MenuManager::OnPlayerUpdatedEvent() { return State().onPlayerUpdated; }
void MenuManager::SetQuitHandler(std::function<void()> handler) { State().quit = std::move(handler); }

void MenuManager::Awake() {
    State().instance = this;
    MenuShell& shell = MenuShell::Current();
    // The shell hooks capture nothing and go through the static methods, so they look the manager
    // up at the time of the call instead of holding a pointer to this one.
    shell.onPlayerUpdated = [] { MenuManager::OnPlayerUpdated(); };
    shell.showWindow = [](WindowType type, WindowShowMode mode, std::any args) {
        MenuManager::ShowWindow(type, mode, std::move(args));
    };
    shell.currentWindow = [] { return MenuManager::CurrentWindow(); };
}

void MenuManager::Start() {
    if (BackButtonWidget) BackButtonWidget->onClick.AddListener(*this, [this] { OnBackPressed(); });
    if (ProfileButton) {
        ProfileButton->onClick.AddListener(
            *this, [] { MessageBoxManager::Show(BaseMessageBox::MessageBoxType::UserInfo, {}); });
    }
    // A ready application means the menu is being returned to, and the last match decides the
    // first window. Otherwise the preparation window opens first, given a Fragment as its
    // argument.
    if (Ravenshot::ApplicationManager::IsReady()) {
        StartAfterMatch();
    } else if (Preparation) {
        // The first scene of the run: the loading window, which opens the modes window when done.
        ShowWindowObject(static_cast<BaseWindow&>(*Preparation), WindowShowMode::HidePrevious,
                         PreparationWindow::Fragment::Loading);
    }
    // A window must be hooked just once: two subscriptions would run OnWindowClosed twice for one
    // close and show the window below twice. That is why the next loop skips what is in Windows
    // and the preparation window, which gets its own hook last.
    for (auto& window : Windows) {
        if (!window) continue;
        engine::Ref<MenuManager> self(this);
        _closedHooks.push_back(window->WindowClosed.Add([self](BaseWindow& closed) {
            if (self) self->OnWindowClosed(closed);
        }));
    }
    for (auto* window : GetGameObject().GetComponentsInChildren<BaseWindow>(true)) {
        // The windows without an index (the wheel) return to the one below when they close.
        if (std::find(Windows.begin(), Windows.end(), engine::Ref<BaseWindow>(window)) != Windows.end()) continue;
        if (Preparation && window == static_cast<BaseWindow*>(Preparation.Get())) continue;
        engine::Ref<MenuManager> self(this);
        _closedHooks.push_back(window->WindowClosed.Add([self](BaseWindow& w) {
            if (self) self->OnWindowClosed(w);
        }));
    }
    if (Preparation) {
        engine::Ref<MenuManager> self(this);
        _closedHooks.push_back(static_cast<BaseWindow&>(*Preparation).WindowClosed.Add([self](BaseWindow& w) {
            if (self) self->OnWindowClosed(w);
        }));
    }
    NetworkingObserver::Subscribe(NetworkingEvent::Disconnect, {this, 0},
                                  [this](RequestType, const NetArg&) { OnDisconnect(); });
    // The resting place of the back button has to be read before ControlBackButton moves it. A
    // window requested above still waits out FirstShowDelay at this point, so the button has not
    // been slid yet.
    if (BackButton) _initBackPosX = BackButton->GetTransform().Position().x;
    UpdatePlayerAvatarFromTexture();
}

void MenuManager::OnDestroy() {
    NetworkingObserver::Unsubscribe({this, 0});
    _closedHooks.clear();
    // Another manager may have taken over the shared state in its own Awake; clearing the hooks
    // then would cut the shell off from the live one.
    if (State().instance.Get() == this) {
        State().instance.Reset();
        MenuShell& shell = MenuShell::Current();
        shell.onPlayerUpdated = nullptr;
        shell.showWindow = nullptr;
        shell.currentWindow = nullptr;
    }
}

// Picks the first window after a match. The order of the tests matters: a finished tutorial that
// leads on to bot games is handled before the replay flag, and the replay flag before the practice
// mode.
void MenuManager::StartAfterMatch() {
    OnPlayerUpdated();
    MatchInformation* match = MatchInformation::Instance();
    if (!match || !match->GameMode) {
        ShowWindow(WindowType::Modes, WindowShowMode::OnTopOfPrevious, {});
        return;
    }
    match->AdditionalRound = false;
    // Copied before the branch below puts a new object in GameMode, which may free the old mode
    // together with what the tutorial pointer refers to.
    const ModeType type = match->GameMode->Type;
    auto* tutorial = dynamic_cast<Tutorial*>(match->GameMode.get());
    if (type == ModeType::Tutorial && tutorial && tutorial->StartBotGamesAfterTutorial) {
        match->GameMode = std::make_shared<MultiplayerMode>();
        if (auto* app = Ravenshot::ApplicationManager::Instance()) {
            match->Level = app->LevelManager().GetMultiplayerLevel(1);
            app->ConnectToGame(true);
        }
        ShowWindow(WindowType::Lobby, WindowShowMode::HidePrevious, false);
    } else if (match->ReplaySameMatch) {
        // Cleared before acting on it, so that the next return to the menu does not replay the
        // match again.
        match->ReplaySameMatch = false;
        if (type == ModeType::Multiplayer) {
            if (auto* app = Ravenshot::ApplicationManager::Instance()) app->ConnectToGame(false);
            ShowWindow(WindowType::Lobby, WindowShowMode::HidePrevious, false);
        } else {
            // Otherwise the stack would stay empty and the back key would have nothing to act on.
            ShowWindow(WindowType::Modes, WindowShowMode::OnTopOfPrevious, {});
        }
    } else if (type == ModeType::Practice) {
        // The argument is stored as a plain int, not as the enum, so the receiving window has to
        // take an int out of the std::any.
        ShowWindow(WindowType::WeaponList, WindowShowMode::OnTopOfPrevious,
                   static_cast<int>(match->GameMode->GetAimType()));
    } else {
        ShowWindow(WindowType::Modes, WindowShowMode::OnTopOfPrevious, {});
    }
}

// An index outside 0 to 4, an empty slot or a missing manager ends in a warning and the request is
// dropped; nothing is queued for later.
void MenuManager::ShowWindow(WindowType windowType, WindowShowMode mode, std::any args) {
    MenuManager* manager = Instance();
    const int index = static_cast<int>(windowType);
    if (!manager || index < 0 || index >= WindowTypeCount || !manager->Windows[index]) {
        engine::Device::Current().Log().Warning("menu: no window " + std::to_string(index) + " to show");
        return;
    }
    manager->Enqueue({manager->Windows[index], mode, std::move(args)});
}

void MenuManager::ShowWindowObject(BaseWindow& window, WindowShowMode mode, std::any args) {
    Enqueue({engine::Ref<BaseWindow>(&window), mode, std::move(args)});
}

// Starts the change at once when none is running; otherwise the request stays in the queue until
// the running Change reaches its end and calls RunNext.
void MenuManager::Enqueue(Request request) {
    _pending.push_back(std::move(request));
    if (!_isTransiting) RunNext();
}

// Usually starts one change and leaves, since _isTransiting stays true while Change waits. The
// loop goes on past requests whose window has been destroyed in the meantime.
void MenuManager::RunNext() {
    while (!_pending.empty() && !_isTransiting) {
        Request request = std::move(_pending.front());
        _pending.pop_front();
        if (!request.window) continue;
        // Set before the task starts, because Change may run up to its first wait inside StartTask
        // and a request made from there, for example by Hide, must queue up.
        _isTransiting = true;
        auto task = Change(std::move(request));
        // A task that is not running while the flag is still set did not get to its end, where
        // Change clears it. Left set, the flag would block later requests and the back action.
        if (!StartTask(std::move(task)).Running() && _isTransiting) {
            // The manager's object is inactive: nothing can run the change.
            _isTransiting = false;
            return;
        }
    }
}

// Hides the window on top, waits for its closing transition, then shows the requested one and puts
// it on top of the stack. The previous window is hidden in whatever mode; ReplacePrevious also
// takes it off the stack, so closing the new window does not return to it.
engine::Task MenuManager::Change(Request request) {
    engine::Ref<BaseWindow> window = request.window;
    WindowShowMode mode = request.mode;
    if (!_openedWindows.empty()) {
        engine::Ref<BaseWindow> previous = _openedWindows.back();
        // The weapon list and the crates window replace each other, and a window shown again
        // replaces itself. With Modes and WeaponList open, asking for crates leaves Modes and
        // crates, so one step back leads to Modes.
        const bool sameFamily = [&] {
            auto family = [](BaseWindow* w) {
                return w && (w->Type == WindowType::WeaponList || dynamic_cast<CratesWindow*>(w));
            };
            return previous == window || (family(previous.Get()) && family(window.Get()));
        }();
        if (sameFamily) mode = WindowShowMode::ReplacePrevious;
        float wait = 0.0f;
        // The entry may refer to a destroyed window; then there is nothing to hide and the wait
        // stays 0.
        if (previous) {
            previous->Hide();
            wait = previous->GetCloseTransitionTime();
        }
        if (mode == WindowShowMode::ReplacePrevious) _openedWindows.pop_back();
        co_await engine::Seconds(wait);
    }
    if (window) PlayShowSounds(*window);
    co_await engine::Seconds(FirstShowDelay);
    // Tested again after the waits, since the window may have been destroyed during them. The
    // change then shows nothing but still has to release the queue below.
    if (window) {
        window->Show(std::move(request.args));
        ControlCrossScreenPanel(*window);
        // A window lower in the stack moves to the top instead of being listed twice: with Modes
        // and Lobby open, showing Modes gives Lobby, Modes.
        _openedWindows.erase(std::remove(_openedWindows.begin(), _openedWindows.end(), window), _openedWindows.end());
        _openedWindows.push_back(window);
    }
    // Has to come before RunNext, whose loop does nothing while the flag is set.
    _isTransiting = false;
    RunNext();
}

// Takes the closed window out wherever it stands and shows the top one again with empty arguments,
// without the queue or its delays. With an empty stack nothing is shown.
void MenuManager::OnWindowClosed(BaseWindow& window) {
    engine::Ref<BaseWindow> closed(&window);
    _openedWindows.erase(std::remove(_openedWindows.begin(), _openedWindows.end(), closed), _openedWindows.end());
    BaseWindow* top = TopWindow();
    if (!top) return;
    PlayShowSounds(*top);
    ControlCrossScreenPanel(*top);
    top->Show({});
}

BaseWindow* MenuManager::TopWindow() const { return _openedWindows.empty() ? nullptr : _openedWindows.back().Get(); }

// During a change this still answers with the old window, or, once that has been replaced, with
// the one below it. The new window counts only after its Show. An empty stack or no manager gives
// None.
MenuManager::WindowType MenuManager::CurrentWindow() {
    MenuManager* manager = Instance();
    BaseWindow* top = manager ? manager->TopWindow() : nullptr;
    return top ? top->Type : WindowType::None;
}

void MenuManager::PlayShowSounds(BaseWindow& window) {
    // A window without sounds opens silently, without the woosh as well. It also keeps the random
    // index below from being drawn for an empty list.
    if (window.ShowSounds.empty()) return;
    SoundManager::PlaySound(SoundManager::Sounds::Woosh_1);
    const int pick = engine::Random::Current().Range(0, static_cast<int>(window.ShowSounds.size()));
    SoundManager::PlaySound(window.ShowSounds[static_cast<std::size_t>(pick)]);
}

// Adapts the shared top panel to the window about to be on top. Fades still running are stopped
// first, because one left by DisableCrossScreenPanelAnimated would pull the alpha to 0 against the
// fade to 1 started at the end.
void MenuManager::ControlCrossScreenPanel(BaseWindow& window) {
    if (BalancePanel) engine::tween::Kill(BalancePanel.Get());
    if (PlayerInfo) engine::tween::Kill(PlayerInfo.Get());
    if (window.HasBackButton) ControlBackButton(true);
    if (PlayerInfo) PlayerInfo->GetGameObject().SetActive(window.HasPlayerInfo);
    if (HeadCrossScreenPanel) {
        engine::RectTransform& panel = *HeadCrossScreenPanel;
        // x is the lower and y the upper vertical anchor. When the window sets none, 0.875 to 1
        // gives the panel the top eighth of its parent's height.
        const engine::Vec2 anchors =
            NearZero(window.TopPanelAnchorY) ? engine::Vec2{0.875f, 1.0f} : window.TopPanelAnchorY;
        panel.SetAnchors({panel.AnchorMin().x, anchors.x}, {panel.AnchorMax().x, anchors.y});
        // With position and size difference at zero the panel fills exactly the area between its
        // anchors.
        panel.SetAnchoredPosition({0.0f, 0.0f});
        panel.SetSizeDelta({0.0f, 0.0f});
    }
    for (auto& button : NonBalanceButtons) {
        if (!button) continue;
        const engine::Vec2 offset =
            NearZero(window.NonBalanceButtonsOffset) ? engine::Vec2{0.0f, 0.0f} : window.NonBalanceButtonsOffset;
        // The same offset for both corners shifts the button without changing its size.
        button->SetOffsetMin(offset);
        button->SetOffsetMax(offset);
    }
    FadeGroup(BalancePanel.Get(), 1.0f, false, true);
    FadeGroup(PlayerInfo.Get(), 1.0f, false, true);
}

void MenuManager::DisableCrossScreenPanelAnimated() {
    ControlBackButton(false);
    FadeGroup(BalancePanel.Get(), 0.0f, true, false);
    FadeGroup(PlayerInfo.Get(), 0.0f, false, false);
}

// Slides the button in from BackButtonTravel to the left of its resting place, or out to there.
// With a resting x of 120, showing starts at -1380 and ends at 120.
void MenuManager::ControlBackButton(bool enable) {
    MenuManager* manager = Instance();
    if (!manager || !manager->BackButton) return;
    engine::GameObject& button = *manager->BackButton;
    engine::Transform& transform = button.GetTransform();
    // Two slides on one transform would set its x against each other, so the earlier one is
    // stopped.
    engine::tween::Kill(&transform);
    // The resting x comes from Start, not from the current position, which may be halfway through
    // a slide.
    const float home = manager->_initBackPosX;
    const engine::Vec3 at = transform.Position();
    if (enable) {
        button.SetActive(true);
        transform.SetPosition({home - BackButtonTravel, at.y, 0.0f});
        engine::tween::MoveX(&transform, home, PanelFadeTime);
    } else {
        engine::Ref<engine::GameObject> ref(&button);
        engine::tween::MoveX(&transform, home - BackButtonTravel, PanelFadeTime)
            .SetEase(engine::tween::Ease::InOutCubic)
            .OnComplete([ref, home] {
                if (!ref) return;
                // Hidden first and then put back at its resting x, so the jump back is not seen.
                ref->SetActive(false);
                const engine::Vec3 now = ref->GetTransform().Position();
                ref->GetTransform().SetPosition({home, now.y, 0.0f});
            });
    }
}

// Plays the opening animation of a window, or its closing one when reverse is true, for as long as
// the window itself says. Change waits for the same close time before it goes on.
void MenuManager::PlayTransition(BaseWindow& window, bool reverse) {
    MenuManager* manager = Instance();
    const float duration = reverse ? window.GetCloseTransitionTime() : window.GetShowTransitionTime();
    switch (window.Transition) {
        case Transition::FallFromTop: {
            engine::Transform& transform = window.GetGameObject().GetTransform();
            const engine::Vec3 at = transform.Position();
            // The current height is taken as the resting one, so the window must stand in its
            // place when the animation starts.
            const float rest = at.y;
            if (!reverse) {
                transform.SetPosition({at.x, rest + 1000.0f, 0.0f});
                engine::tween::MoveY(&transform, rest, duration).SetEase(engine::tween::Ease::OutElastic);
            } else {
                engine::Ref<BaseWindow> ref(&window);
                // Puts the window back once it is out of view. Otherwise a window resting at 300
                // would stay at 1300, and its next opening would take 1300 as the resting height.
                engine::tween::MoveY(&transform, rest + 1000.0f, duration).OnComplete([ref, at] {
                    if (ref) ref->GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
                });
            }
            break;
        }
        case Transition::BlackFlash:
        case Transition::WhiteFlash: {
            if (!manager || !manager->TransitionImage) return;
            engine::ui::Image& image = *manager->TransitionImage;
            // Opening starts with an opaque black or white image and fades it out to reveal the
            // window; closing runs the alpha from 0 to 1 to cover it.
            const float shade = window.Transition == Transition::BlackFlash ? 0.0f : 1.0f;
            image.SetColor({shade, shade, shade, reverse ? 0.0f : 1.0f});
            engine::Ref<engine::ui::Image> ref(&image);
            engine::tween::To<float>([ref] { return ref ? ref->GetColor().a : 0.0f; },
                                     [ref](float a) {
                                         if (!ref) return;
                                         engine::Color c = ref->GetColor();
                                         c.a = a;
                                         ref->SetColor(c);
                                     },
                                     reverse ? 1.0f : 0.0f, duration)
                .SetTarget(&image);
            break;
        }
        default:
            break;
    }
}

void MenuManager::Update() {
    if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::Escape)) OnBackPressed();
}

void MenuManager::OnBackPressed() {
    // In the middle of a change the old window is hidden and perhaps off the stack while the new
    // one is not on it yet, so a press would act on the wrong window.
    if (_isTransiting) return;
    // Message boxes lie above the windows, so one press closes a box and leaves the stack alone.
    if (MessageBoxManager::BoxesShown()) {
        MessageBoxManager::CloseTopMessageBox();
        return;
    }
    if (_openedWindows.size() > 1) {
        CloseTopWindow();
        return;
    }
    BaseWindow* top = TopWindow();
    if (!top) return;
    // A false result ends the press here; the window itself is left or the game quit only on true.
    if (!top->CloseSubmenuIfHasAny()) return;
    if (dynamic_cast<ModesWindow*>(top)) {
        Quit();
    } else if (top->Closeable) {
        // A window that may not be closed (a lobby while it searches) is not replaced either.
        ShowWindow(WindowType::Modes, WindowShowMode::ReplacePrevious, {});
    }
}

void MenuManager::Quit() {
    if (State().quit) {
        State().quit();
        return;
    }
    engine::Device& device = GetDevice();
    // The list of scenes tells where the game runs: without the platform's menu scene there is
    // nothing to go back to and the device quits.
    const std::string platformMenu = SceneTypeName(SceneType::Menu);
    const auto names = device.Scenes().Names();
    if (std::find(names.begin(), names.end(), platformMenu) == names.end()) {
        device.Quit();
        return;
    }
    // Inside the platform's client: leaving the game goes back to the platform's menu, not out of
    // the client.
    VelmoraDataManager* data = VelmoraDataManager::instance(device);
    if (data && data->InitGame) {
        try {
            data->ExitGame(false);
        } catch (const std::exception&) {
            // Logged by the exit; the menu is loaded all the same.
        }
    }
    device.Scenes().LoadScene(platformMenu);
}

void MenuManager::CloseTopWindow() {
    // The last window is kept, since closing it would leave the menu empty; OnBackPressed deals
    // with that case.
    if (_openedWindows.size() <= 1) return;
    BaseWindow* top = TopWindow();
    if (top && top->Closeable) top->Close();
}

void MenuManager::OnDisconnect() {
    BaseWindow* top = TopWindow();
    if (auto* preparation = dynamic_cast<PreparationWindow*>(top)) {
        // The player is already being told, so a repeated disconnect does not rebuild the windows.
        if (preparation->ShownFragment == PreparationWindow::Fragment::NoConnection) return;
    }
    // Runs from the top down to index 1, so a close that shortens the list does not move the
    // entries still to come. With three windows it closes 2, then 1; window 0 is replaced by the
    // request below.
    for (std::size_t i = _openedWindows.size(); i-- > 1;) {
        if (_openedWindows[i]) _openedWindows[i]->Close();
    }
    ShowWindow(WindowType::Modes, WindowShowMode::ReplacePrevious, PreparationWindow::Fragment::NoConnection);
}

void MenuManager::OnPlayerUpdated() {
    // Raised before the checks, so that subscribers hear of the update even without a manager or
    // outside the menu scene.
    State().onPlayerUpdated.Raise();
    MenuManager* manager = Instance();
    if (!manager || manager->GetDevice().Scenes().ActiveSceneName() != "menu") return;
    manager->UpdateExp();
    PlayerData* player = DataHolder::Player();
    if (player && manager->CountryIcon)
        manager->CountryIcon->SetSprite(engine::Sprite::FromTexture(FlagLoader::GetFlag(player->Country)));
}

// The bar shows progress within the level, with both numbers reduced by the same cut: for a cut of
// 100 and a cap of 300, 250 points give 150 out of 200.
void MenuManager::UpdateExp() {
    PlayerData* player = DataHolder::Player();
    if (!player) return;
    if (LvlText) LvlText->SetText(std::to_string(player->Level()));
    const std::int64_t exp = player->Experience;
    const std::int64_t cut = CommonUtils::GetExpToCutOff(exp);
    if (ExpFiller) {
        ExpFiller->SetMaxValue(static_cast<float>(CommonUtils::GetExpCap(exp) - cut));
        ExpFiller->SetValue(static_cast<float>(exp - cut));
    }
}

void MenuManager::Show(int choice) {
    // The upper bound goes with WindowTypeCount and has to change with it. A choice out of range
    // is ignored without the warning ShowWindow would log.
    if (choice < 0 || choice > 4) return;
    ShowWindow(static_cast<WindowType>(choice), WindowShowMode::HidePrevious, {});
}

void MenuManager::OnClickSound() { SoundManager::PlaySound(SoundManager::Sounds::Click); }

// Without the view the result is the origin, which a caller cannot tell from a real position
// there.
engine::Vec3 MenuManager::GetCurrencyViewWorldPos() const {
    return CurrencyView ? CurrencyView->GetTransform().Position() : engine::Vec3{};
}

engine::Vec3 MenuManager::GetSuperCurrencyViewWorldPos() const {
    return SuperCurrencyView ? SuperCurrencyView->GetTransform().Position() : engine::Vec3{};
}

void MenuManager::UpdatePlayerAvatarFromTexture() {
    const PlayerData* player = DataHolder::Player();
    std::shared_ptr<engine::Sprite> avatar =
        player && player->Avatar ? engine::Sprite::FromTexture(player->Avatar) : DefaultAvatar;
    if (PlayerAvatar) PlayerAvatar->SetSprite(avatar);
    if (UserInfoBox) UserInfoBox->UpdatePlayerAvatar(avatar);
}

void MenuManager::UpdatePlayerAvatarFromURL(bool enable) {
    if (enable) return;
    if (PlayerAvatar) PlayerAvatar->SetSprite(DefaultAvatar);
    if (UserInfoBox) UserInfoBox->UpdatePlayerAvatar(DefaultAvatar);
}

// Moves by a ninth of the distance, at least 1, so the count slows down near the target and cannot
// pass it: from 0 to 100 the first values are 11 and 20, and from 95 on it goes by ones.
int MenuManager::CountStep(int current, int target) {
    if (current == target) return current;
    // Widened before subtracting, because the distance between two ints may not fit in an int.
    const long long d = std::llabs(static_cast<long long>(target) - current);
    const long long step = d < 9 ? 1 : d / 9;
    return static_cast<int>(current < target ? current + step : current - step);
}

std::string MenuManager::GroupDigits(long long value, bool withZero) {
    if (value == 0) return withZero ? "0" : "";
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A space goes where the number of digits left is a multiple of three: 1234567 has 6 left
        // at index 1 and 3 at index 4, giving "1 234 567". The test for i > 0 keeps "123" from
        // starting with a space.
        if (i > 0 && (n - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// Counts the text from the number it shows now to newValue, one CountStep a frame, in a task on
// the manager. Without a manager the text stays unchanged.
void MenuManager::ChangeNubmerValueInTextOverTime(engine::ui::Text& text, int newValue) {
    MenuManager* manager = Instance();
    if (!manager) return;
    engine::Ref<engine::ui::Text> ref(&text);
    // The text and the goal are parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would stay in this local lambda, which is gone after the
    // first wait.
    auto run = [](engine::Ref<engine::ui::Text> target, int goal) -> engine::Task {
        std::string compact;
        for (char c : target->GetText()) {
            if (c != ' ') compact += c;
        }
        int current = 0;
        char* end = nullptr;
        const long parsed = compact.empty() ? 0 : std::strtol(compact.c_str(), &end, 10);
        // Text that is not a whole number once the spaces are removed, such as "12k", starts the
        // count from 0.
        if (!compact.empty() && end && *end == '\0') current = static_cast<int>(parsed);
        while (current != goal) {
            current = CountStep(current, goal);
            // The text may be destroyed between two frames; the count then ends quietly.
            if (!target) co_return;
            target->SetText(CommonUtils::RemoveEmptySpaces(GroupDigits(current, false)));
            co_await engine::NextFrame();
        }
        // Zero is written as empty text during the count, so this last write is what puts "0" in
        // place. It also formats a text that already had the right value.
        if (target) target->SetText(CommonUtils::RemoveEmptySpaces(GroupDigits(goal, true)));
    };
    manager->StartTask(run(ref, newValue));
}
