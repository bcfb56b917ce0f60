#pragma once

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseWindow.h"
#include "client/ravenshot/service/NetworkingEvent.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include <memory>

namespace engine {
class RectTransform;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class BarFiller;
class PreparationWindow;
class UserInfoMessageBox;
namespace engine {
class Sprite;
}

// The shell of the rifle menu scene: the window stack, one window change at a time with its
// transition, the top panel above the windows, the back action, and the disconnect handling.
// Other code reaches it through the static operations, which act on the device's instance.
class MenuManager : public engine::Behaviour {
public:
    using WindowType = MenuShell::WindowType;
    using WindowShowMode = MenuShell::WindowShowMode;
    using Transition = BaseWindow::TransitionKind;

    static constexpr int WindowTypeCount = 5;
    static constexpr double FirstShowDelay = 0.1;
    static constexpr float BackButtonTravel = 1500.0f;
    static constexpr float PanelFadeTime = 0.25f;

    // Scene references; any may be empty.
    engine::Ref<engine::RectTransform> HeadCrossScreenPanel;
    engine::Ref<BarFiller> ExpFiller;
    engine::Ref<engine::ui::Text> LvlText;
    engine::Ref<engine::ui::Image> CountryIcon;
    engine::Ref<engine::ui::CanvasGroup> BalancePanel;
    engine::Ref<engine::GameObject> BackButton;
    engine::Ref<engine::ui::Button> BackButtonWidget;
    // Opens the profile box.
    engine::Ref<engine::ui::Button> ProfileButton;
    std::vector<engine::Ref<engine::RectTransform>> NonBalanceButtons;
    engine::Ref<engine::ui::CanvasGroup> PlayerInfo;
    engine::Ref<engine::ui::Image> TransitionImage;
    std::array<engine::Ref<BaseWindow>, WindowTypeCount> Windows;
    // The loading window the scene opens with when it is the first scene of the run.
    engine::Ref<PreparationWindow> Preparation;
    // Where reward icons fly to.
    engine::Ref<engine::GameObject> CurrencyView;
    engine::Ref<engine::GameObject> SuperCurrencyView;
    engine::Ref<engine::ui::Image> PlayerAvatar;
    std::shared_ptr<engine::Sprite> DefaultAvatar;
    // The profile box, kept in step with the avatar.
    engine::Ref<UserInfoMessageBox> UserInfoBox;

    static MenuManager* Instance();
    // What quitting the menu does; by default the device quits.
    static void SetQuitHandler(std::function<void()> handler);
    static engine::Event<>& OnPlayerUpdatedEvent();

    // A request made while a change runs waits for it and then runs in order.
    static void ShowWindow(WindowType windowType, WindowShowMode mode, std::any args);
    static WindowType CurrentWindow();
    static void OnPlayerUpdated();
    static void PlayTransition(BaseWindow& window, bool reverse);
    static void ControlBackButton(bool enable);
    static void ChangeNubmerValueInTextOverTime(engine::ui::Text& text, int newValue);

    // One frame of the counting text: the next value from current toward target.
    static int CountStep(int current, int target);
    // Digit groups of three separated by spaces; zero as "0" when withZero, else empty.
    static std::string GroupDigits(long long value, bool withZero);

    // Shows a window that has no index (the preparation window), as ShowWindow does.
    void ShowWindowObject(BaseWindow& window, WindowShowMode mode, std::any args);
    void OnBackPressed();
    void CloseTopWindow();
    void DisableCrossScreenPanelAnimated();
    void UpdateExp();
    void Show(int choice);
    void OnClickSound();
    engine::Vec3 GetCurrencyViewWorldPos() const;
    engine::Vec3 GetSuperCurrencyViewWorldPos() const;
    // The player's picture, or the default avatar without one; the profile box shows the same.
    void UpdatePlayerAvatarFromTexture();
    // Pictures by address are not fetched: false shows the default avatar, true changes nothing.
    void UpdatePlayerAvatarFromURL(bool enable);

    const std::vector<engine::Ref<BaseWindow>>& OpenedWindows() const { return _openedWindows; }
    bool IsTransiting() const { return _isTransiting; }
    BaseWindow* TopWindow() const;
    // The panel update for a window, also used when a window is shown from its close.
    void ControlCrossScreenPanel(BaseWindow& window);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Request {
        engine::Ref<BaseWindow> window;
        WindowShowMode mode;
        std::any args;
    };

    void Enqueue(Request request);
    void RunNext();
    engine::Task Change(Request request);
    void OnWindowClosed(BaseWindow& window);
    void OnDisconnect();
    void PlayShowSounds(BaseWindow& window);
    void StartAfterMatch();
    void Quit();

    std::vector<engine::Ref<BaseWindow>> _openedWindows;
    std::deque<Request> _pending;
    bool _isTransiting = false;
    float _initBackPosX = 0.0f;
    std::vector<engine::Subscription> _closedHooks;
};
