#include "engine/ui/UiTweens.h"

#include <string>

#include "engine/Device.h"
#include "engine/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// A value tween reading and writing one property of a component through a Ref, so a destroyed
// component is never touched.
template <class T, class C, class Read, class Write>
tween::Tween OnComponent(C* component, Read read, Write write, T to, float duration, const char* what) {
    if (!component) {
        if (Device* device = Device::CurrentOrNull())
            device->Log().Warning(std::string(what) + " of nothing is refused");
        return {};
    }
    Ref<C> ref(component);
    tween::Tween handle = tween::To<T>(
        [ref, read]() -> T {
            C* c = ref.Get();
            return c ? read(*c) : T{};
        },
        [ref, write](T value) {
            if (C* c = ref.Get()) write(*c, value);
        },
        to, duration);
    handle.SetTarget(component);
    return handle;
}

}  // namespace

tween::Tween TweenAnchoredPosition(RectTransform* rect, Vec2 to, float duration) {
    return OnComponent<Vec2>(
        rect, [](RectTransform& r) { return r.AnchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); }, to, duration, "TweenAnchoredPosition");
}

tween::Tween TweenAnchoredPositionX(RectTransform* rect, float to, float duration) {
    return OnComponent<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().x; },
        [](RectTransform& r, float x) {
            r.SetAnchoredPosition({x, r.AnchoredPosition().y});
        },
        to, duration, "TweenAnchoredPositionX");
}

tween::Tween TweenAnchoredPositionY(RectTransform* rect, float to, float duration) {
    return OnComponent<float>(
        rect, [](RectTransform& r) { return r.AnchoredPosition().y; },
        [](RectTransform& r, float y) {
            r.SetAnchoredPosition({r.AnchoredPosition().x, y});
        },
        to, duration, "TweenAnchoredPositionY");
}

tween::Tween TweenSizeDelta(RectTransform* rect, Vec2 to, float duration) {
    return OnComponent<Vec2>(
        rect, [](RectTransform& r) { return r.SizeDelta(); }, [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); }, to,
        duration, "TweenSizeDelta");
}

tween::Tween TweenSize(RectTransform* rect, Vec2 to, float duration) {
    return OnComponent<Vec2>(
        rect, [](RectTransform& r) { return r.Size(); }, [](RectTransform& r, Vec2 v) { r.SetSize(v); }, to, duration,
        "TweenSize");
}

tween::Tween TweenFade(Graphic* graphic, float toAlpha, float duration) {
    return OnComponent<float>(
        graphic, [](Graphic& g) { return g.GetColor().a; },
        [](Graphic& g, float a) { g.SetColor(g.GetColor().WithAlpha(a)); }, toAlpha, duration, "TweenFade");
}

tween::Tween TweenFade(CanvasGroup* group, float toAlpha, float duration) {
    return OnComponent<float>(
        group, [](CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, toAlpha,
        duration, "TweenFade");
}

}  // namespace engine::ui
