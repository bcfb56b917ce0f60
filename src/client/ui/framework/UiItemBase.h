#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/framework/IShowable.h"
#include "client/ui/framework/ShowConfig.h"
#include "client/ui/framework/UiEventArgs.h"
#include "client/ui/framework/ViewConfig.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine::ui {
class Image;
}

// Base of every window and subwindow: the show and hide protocol.
//
// inactive -> Show -> showing (active, Animating, blocker catching input) -> FinishedShowing ->
// shown -> Hide -> hiding (active, Animating, blocker catching input) -> FinishedHiding -> inactive.
// A Show while hiding is ignored; a Hide while showing restarts as a hide. Each Show or Hide
// finishes at most once, however many of its animation's timers report the end. One that a
// parent's deactivation cuts short finishes there (a subclass overriding OnDisable calls this
// one's).
class UiItemBase : public engine::Behaviour, public IShowable {
public:
    engine::Event<const UiEventArgs&> Shown;
    engine::Event<const UiEventArgs&> Hidden;
    engine::Event<const UiEventArgs&> Custom;

    // Scene data; kept for the windows, the framework does not read it.
    std::shared_ptr<::ViewConfig> viewConfig;

    // The manager that initiated the item (the window manager for a window, the parent window
    // for a subwindow); null before Initiate or once that manager is gone.
    IShowableManager* ShowableManager() const;
    bool Animating() const { return _animating; }
    // The running show or hide task.
    const engine::TaskHandle& Animation() const { return _animation; }
    // The transparent image over the item's content that swallows input while it animates.
    engine::ui::Image* Blocker() const { return _blocker.Get(); }

    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override;
    // Windows that support back override this; the base only logs.
    void OnBackPressed() override;
    virtual void ResetAnimation();
    // Raises Custom with the args as they are: the sender stays whoever made them.
    virtual void InvokeCustomEvent(const UiEventArgs& args);

    // "name (Type)".
    std::string ToString() const;

protected:
    UiItemBase() = default;

    virtual engine::Task ShowAnimation(std::shared_ptr<ShowConfig> config);
    virtual engine::Task HideAnimation();
    virtual void FinishedShowing();
    virtual void FinishedHiding();

    void OnDisable() override;

    void SetAnimating(bool animating) { _animating = animating; }
    // The show or hide under way; FinishRun(run) ends it unless it has ended already or another
    // show or hide has replaced it.
    std::uint64_t CurrentRun() const { return _run; }
    void FinishRun(std::uint64_t run, bool showing);

private:
    void BeginRun(bool showing);
    void SetBlocking(bool blocking);

    engine::Ref<engine::ui::Image> _blocker;
    IShowableManager* _manager = nullptr;
    engine::Ref<engine::Object> _managerObject;
    engine::TaskHandle _animation;
    bool _animating = false;
    std::uint64_t _run = 0;
    bool _runFinished = true;
    bool _runShowing = false;
};
