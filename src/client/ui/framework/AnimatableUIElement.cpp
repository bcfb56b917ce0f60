/*
 * Connects the show and hide protocol of a UI item to the Animatable found on the same object.
 * Both directions run through Animate, which starts the tweens, waits for their full duration and
 * then finishes the run. The wait ends the run even when the Animatable never calls back, as with
 * an empty item list.
 */
#include "client/ui/framework/AnimatableUIElement.h"

#include "engine/Device.h"

void AnimatableUIElement::Initiate(IShowableManager& manager) {
    UiItemBase::Initiate(manager);
    _animatable = GetComponent<::Animatable>();
    // A missing component is only logged; Animate copes with the empty reference by waiting a
    // single frame.
    if (!_animatable) GetDevice().Log().Error("Can'r find componnent Animatable in " + Name());
}

engine::Task AnimatableUIElement::ShowAnimation(std::shared_ptr<ShowConfig>) { return Animate(true); }

engine::Task AnimatableUIElement::HideAnimation() { return Animate(false); }

engine::Task AnimatableUIElement::Animate(bool showing) {
    // Taken before anything starts, so the callback and the wait both name the run they belong to.
    const std::uint64_t run = CurrentRun();
    float duration = 0.0f;
    if (::Animatable* animatable = _animatable.Get()) {
        // The last tween's end and the wait below both report the end; FinishRun keeps the first.
        engine::Ref<AnimatableUIElement> self(this);
        auto done = [self, run, showing] {
            if (AnimatableUIElement* item = self.Get()) item->FinishRun(run, showing);
        };
        if (showing) {
            animatable->Show(done);
        } else {
            animatable->Hide(done);
        }
        duration = animatable->GetDuration();
    }
    SetAnimating(true);
    if (duration > 0.0f) {
        co_await engine::Seconds(duration);
    } else {
        co_await engine::NextFrame();
    }
    FinishRun(run, showing);
}
