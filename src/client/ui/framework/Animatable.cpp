/*
 * Turns a list of items into tweens. Show and Hide both go through Play, which puts a part at its
 * starting values and then starts a move tween, a scale tween or both. Play first asks for the
 * index of the item that ends last, because that item's move carries the completion callback. The
 * longest end time and that index come from one pass over the items and are kept for later calls.
 */
#include "client/ui/framework/Animatable.h"

#include <cstddef>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace {
// Closer than this, start and end count as the same and nothing is tweened.
constexpr float kNoChange = 1e-10f;
}  // namespace

void Animatable::Show(std::function<void()> onComplete) { Play(true, onComplete); }

void Animatable::Hide(std::function<void()> onComplete) { Play(false, onComplete); }

float Animatable::GetDuration() {
    // Zero doubles as "not worked out yet", so a list whose end times are all zero is scanned
    // again on each call. Once the result is above zero, later changes to the items no longer
    // reach it.
    if (_longestDuration == 0.0f) ComputeDuration();
    return _longestDuration;
}

int Animatable::LatestFinishingTween() {
    GetDuration();
    return _latestFinishingTween;
}

void Animatable::ComputeDuration() {
    _longestDuration = 0.0f;
    _latestFinishingTween = 0;
    for (std::size_t i = 0; i < _animatedItems.size(); ++i) {
        float end = _animatedItems[i].Delay + _animatedItems[i].Time;
        // The strict comparison keeps the first of equal ends: ends of 0.5, 1.2 and 1.2 give index
        // 1.
        if (end > _longestDuration) {
            _longestDuration = end;
            _latestFinishingTween = static_cast<int>(i);
        }
    }
}

void Animatable::Play(bool forward, const std::function<void()>& onComplete) {
    const int latest = LatestFinishingTween();
    for (std::size_t i = 0; i < _animatedItems.size(); ++i) {
        const Item& item = _animatedItems[i];
        engine::Transform* target = item.Target.Get();
        if (!target) continue;
        // The previous show or hide may still be running on this part.
        engine::tween::Complete(target, false);

        // Hiding swaps the two ends but keeps delay and length, so the duration is the same in
        // both directions.
        const engine::Vec3 moveFrom = forward ? item.MoveFromLocal : item.MoveToLocal;
        const engine::Vec3 moveTo = forward ? item.MoveToLocal : item.MoveFromLocal;
        const engine::Vec3 scaleFrom = forward ? item.ScaleFrom : item.ScaleTo;
        const engine::Vec3 scaleTo = forward ? item.ScaleTo : item.ScaleFrom;
        // The distance is squared, so the limit of 1e-10 stands for a distance of 1e-5.
        const bool move = (moveTo - moveFrom).SqrMagnitude() >= kNoChange;
        const bool scale = (scaleTo - scaleFrom).SqrMagnitude() >= kNoChange;
        auto* rect = item.TreatAsRectTransform ? dynamic_cast<engine::RectTransform*>(target) : nullptr;

        // Start values are written now, not when the delay ends, so a delayed part already waits
        // at its start.
        if (move) {
            if (rect) {
                rect->SetAnchoredPosition({moveFrom.x, moveFrom.y});
            } else {
                target->SetLocalPosition(moveFrom);
            }
        }
        if (scale) target->SetLocalScale(scaleFrom);

        if (move) {
            engine::tween::Tween tween = rect ? engine::ui::TweenAnchoredPosition(rect, {moveTo.x, moveTo.y}, item.Time)
                                              : engine::tween::MoveLocal(target, moveTo, item.Time);
            tween.SetEase(item.Ease).SetDelay(item.Delay);
            if (static_cast<int>(i) == latest && onComplete) tween.OnComplete(onComplete);
        }
        if (scale) engine::tween::Scale(target, scaleTo, item.Time).SetEase(item.Ease).SetDelay(item.Delay);
    }
}
