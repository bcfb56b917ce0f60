#pragma once

// Tweens of interface properties, on the tween library's value tweens (game time; the usual
// options: ease, delay, loops, callbacks, real time). Each targets the component it changes, so
// tween::Kill(rect) and tween::IsTweening(group) work, and a tween whose component is destroyed
// stops quietly. A null component is refused with a warning and an empty handle.
//
//   ui::TweenAnchoredPosition(rect, {0, -200}, 0.5f).SetEase(tween::Ease::OutCirc);
//   ui::TweenFade(group, 0.0f, 0.25f).OnComplete([&] { panel.SetActive(false); });

#include "engine/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;

tween::Tween TweenAnchoredPosition(RectTransform* rect, Vec2 to, float duration);
// One axis; the other keeps whatever it is at each step.
tween::Tween TweenAnchoredPositionX(RectTransform* rect, float to, float duration);
tween::Tween TweenAnchoredPositionY(RectTransform* rect, float to, float duration);
tween::Tween TweenSizeDelta(RectTransform* rect, Vec2 to, float duration);
// The rectangle's size under its current anchors.
tween::Tween TweenSize(RectTransform* rect, Vec2 to, float duration);
// The colour's alpha of an image, raw image or text.
tween::Tween TweenFade(Graphic* graphic, float toAlpha, float duration);
tween::Tween TweenFade(CanvasGroup* group, float toAlpha, float duration);

}  // namespace engine::ui
