#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/app/MenuShell.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {
class AudioClip;
}

class MenuManager;

// Every window of the rifle menu: its look in the top panel, its show and close transition, its
// closeability and its three events. The menu manager shows and hides it.
class BaseWindow : public engine::Behaviour {
public:
    using WindowType = MenuShell::WindowType;
    enum class TransitionKind : int { BlackFlash = 0, WhiteFlash = 1, FallFromTop = 2, None = 3 };
    using WindowEvent = engine::Event<BaseWindow&>;

    std::string AnalyticsName;
    WindowEvent WindowShown;
    WindowEvent WindowClosed;
    WindowEvent WindowHidden;
    bool HasBackButton = false;
    bool HasPlayerInfo = false;
    bool Closeable = true;
    // (0, 0) means the default 0.875 to 1.
    engine::Vec2 TopPanelAnchorY{0.0f, 0.0f};
    engine::Vec2 NonBalanceButtonsOffset{0.0f, 0.0f};
    WindowType Type = WindowType::None;
    TransitionKind Transition = TransitionKind::None;
    std::vector<std::shared_ptr<engine::AudioClip>> ShowSounds;
    std::string BackgroundFileName;
    engine::Ref<MenuManager> Manager;

    virtual void Show(std::any args);
    virtual void OnShown(std::any args);
    virtual void Hide();
    virtual void Close();
    virtual float GetShowTransitionTime() const { return 0.25f; }
    virtual float GetCloseTransitionTime() const { return 0.25f; }
    virtual bool CloseSubmenuIfHasAny() { return true; }

    bool IsShown() const;
    void TriggerWindowShownEvent() { WindowShown.Raise(*this); }
    void TriggerWindowClosedEvent() { WindowClosed.Raise(*this); }
    const std::string& GetBackgroundFileName() const { return BackgroundFileName; }

private:
    // Plays the reverse transition, then after the close time deactivates and raises the event.
    // Runs on the tween clock so that nothing on the window cancels it.
    void Leave(bool closing);
};
