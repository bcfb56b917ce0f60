/*
 * Darkens a carousel card according to how far it has moved off the screen. Awake finds the
 * carousel above the card and subscribes to its reposition event; each event then compares the
 * card's position with the screen and sets the two shadows.
 */
#include "client/ravenshot/menu/widgets/BlackoutingItem.h"

#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Maths.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void BlackoutingItem::Awake() {
    engine::GameObject* object = GetGameObject().Parent();
    // The search starts at the parent and takes the nearest carousel within SearchDepth ancestors.
    for (int checked = 0; object && checked < SearchDepth; ++checked, object = object->Parent()) {
        if (auto* carousel = object->GetComponent<SnapScrollRect>()) {
            _scrollRect = carousel;
            break;
        }
    }
    // Without a carousel there is no subscription, so the shadows stay as they were set up.
    if (!_scrollRect) {
        GetDevice().Log().Warning(NoCarouselWarning);
        return;
    }
    _prevPos = GetGameObject().GetTransform().Position();
    engine::Ref<BlackoutingItem> self(this);
    _repositioned = _scrollRect->OnElementsRepositionedEvent.Add([self] {
        if (self) self->OnRepositioned();
    });
    _initScreenWidth = static_cast<float>(engine::Screen::Of(GetDevice()).Width());
    const auto* rect = engine::RectTransform::Of(GetGameObject());
    // The shadow is complete once the card is a fifth of its width beyond the edge: for a width of
    // 300 that is 60, so 30 beyond gives half opacity.
    _fullShadowDistance = 0.2f * (rect ? rect->Size().x : 0.0f);
}

// Assigning an empty subscription drops the one held.
void BlackoutingItem::OnDestroy() { _repositioned = {}; }

void BlackoutingItem::SetOpacity(engine::ui::Image* image, float alpha) {
    if (!image) return;
    engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

void BlackoutingItem::OnRepositioned() {
    if (!_scrollRect) return;
    const engine::Vec3 at = GetGameObject().GetTransform().Position();
    const engine::Vec3 d{at.x - _prevPos.x, at.y - _prevPos.y, at.z - _prevPos.z};
    // Compares squared lengths, so the limit is a move of 0.00001. _prevPos is not updated on this
    // return, so tiny moves add up until they count.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return;
    const float screenWidth = static_cast<float>(engine::Screen::Of(GetDevice()).Width());
    // A card without width has no fade zone: it is fully shadowed as soon as it is off screen.
    auto share = [this](float beyond) {
        return _fullShadowDistance > 0.0f ? engine::Clamp01(beyond / _fullShadowDistance)
                                          : (beyond > 0.0f ? 1.0f : 0.0f);
    };
    if (at.x > screenWidth) {
        if (RightShadow) RightShadow->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        SetOpacity(LeftShadow.Get(), share(at.x - _initScreenWidth));
    } else if (at.x < 0.0f) {
        SetOpacity(LeftShadow.Get(), 0.0f);
        SetOpacity(RightShadow.Get(), share(-at.x));
    } else {
        // Between the two edges, including exactly on them, both shadows are cleared.
        SetOpacity(LeftShadow.Get(), 0.0f);
        SetOpacity(RightShadow.Get(), 0.0f);
    }
    _prevPos = at;
}
