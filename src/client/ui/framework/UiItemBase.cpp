/*
 * Runs an item's show and hide as numbered runs. Show and Hide stop the previous animation task,
 * open a run through BeginRun, put the blocker up and start the animation, which reports its end
 * to FinishRun with the number it began with. FinishRun lets one end per run through to
 * FinishedShowing or FinishedHiding, which settle the state before raising Shown or Hidden.
 * Initiate has to come first, since it makes the blocker and stores the manager.
 */
#include "client/ui/framework/UiItemBase.h"

#include <typeinfo>
#include <utility>

#include "client/ui/framework/IShowableManager.h"
#include "client/ui/framework/UiTypeName.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

IShowableManager* UiItemBase::ShowableManager() const {
    // A manager that is an engine object may go before its items.
    if (_managerObject.AnchorPtr() && !_managerObject) return nullptr;
    return _manager;
}

void UiItemBase::Initiate(IShowableManager& manager) {
    _manager = &manager;
    // Null for a manager that is no engine object; ShowableManager then returns the plain pointer
    // without checking that it is alive.
    _managerObject.Reset(dynamic_cast<engine::Object*>(&manager));

    auto& rect = engine::RectTransform::Create(GetDevice(), "RaycastBlocker", &GetGameObject());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto& image = rect.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetColor(engine::Color::Clear());
    image.SetRaycastTarget(false);
    _blocker = &image;
}

void UiItemBase::Show(std::shared_ptr<ShowConfig> config) {
    if (GetGameObject().ActiveSelf()) return;
    StopTask(_animation);
    BeginRun(true);
    GetGameObject().SetActive(true);
    SetBlocking(true);
    _animation = StartTask(ShowAnimation(std::move(config)));
}

void UiItemBase::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StopTask(_animation);
    BeginRun(false);
    SetBlocking(true);
    _animation = StartTask(HideAnimation());
}

void UiItemBase::OnBackPressed() {
    GetDevice().Log().Warning(ToString() + " does not have back button implementation.");
}

void UiItemBase::ResetAnimation() {
    StopTask(_animation);
    _animation = {};
    // Forgotten, so nothing finishes it later.
    _runFinished = true;
}

void UiItemBase::InvokeCustomEvent(const UiEventArgs& args) { Custom.Raise(args); }

std::string UiItemBase::ToString() const { return Name() + " (" + UiTypeName(typeid(*this)) + ")"; }

engine::Task UiItemBase::ShowAnimation(std::shared_ptr<ShowConfig>) {
    // Kept from before the wait: if Show was run 1 and a Hide has since begun run 2, FinishRun(1)
    // changes nothing.
    const std::uint64_t run = _run;
    _animating = true;
    co_await engine::NextFrame();
    FinishRun(run, true);
}

engine::Task UiItemBase::HideAnimation() {
    const std::uint64_t run = _run;
    _animating = true;
    co_await engine::NextFrame();
    FinishRun(run, false);
}

void UiItemBase::FinishedShowing() {
    _runFinished = true;
    _animating = false;
    SetBlocking(false);
    Shown.Raise(UiEventArgs(this));
}

void UiItemBase::FinishedHiding() {
    // Set before SetActive(false), so an OnDisable that this brings on finds the run finished and
    // returns.
    _runFinished = true;
    _animating = false;
    SetBlocking(false);
    // Off before Hidden is raised: a window replaced by itself is shown again from that event, and
    // Show ignores an active item.
    GetGameObject().SetActive(false);
    Hidden.Raise(UiEventArgs(this));
}

void UiItemBase::FinishRun(std::uint64_t run, bool showing) {
    if (run != _run || _runFinished) return;
    _runFinished = true;
    if (showing) {
        FinishedShowing();
    } else {
        FinishedHiding();
    }
}

void UiItemBase::OnDisable() {
    // Leaving the hierarchy stops the animation task. A window that hides with its subwindow can
    // go first; without this the subwindow would come back with the window, its blocker up.
    if (_runFinished || IsPendingDestroy() || GetGameObject().IsPendingDestroy()) return;
    // A hide cut short finishes here, which also switches off the item's own object; a show
    // finishes as shown only if that object is still on, meaning a parent was deactivated.
    if (!_runShowing || GetGameObject().ActiveSelf()) {
        FinishRun(_run, _runShowing);
        return;
    }
    // Its own object was switched off in the middle of a show: nothing is shown to finish.
    _runFinished = true;
    _animating = false;
    SetBlocking(false);
}

void UiItemBase::BeginRun(bool showing) {
    ++_run;
    _runFinished = false;
    _runShowing = showing;
}

void UiItemBase::SetBlocking(bool blocking) {
    if (engine::ui::Image* blocker = _blocker.Get()) blocker->SetRaycastTarget(blocking);
}
