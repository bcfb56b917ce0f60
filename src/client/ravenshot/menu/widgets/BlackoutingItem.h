#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Vec3.h"

namespace engine::ui {
class Image;
}

class SnapScrollRect;

// A carousel card that darkens its edge as it leaves the screen: the left shadow past the right
// edge, the right shadow past the left edge.
class BlackoutingItem : public engine::Behaviour {
public:
    static constexpr const char* NoCarouselWarning = "Could not find snap scroll rect in 10 parents above.";
    static constexpr int SearchDepth = 11;

    engine::Ref<engine::ui::Image> LeftShadow;
    engine::Ref<engine::ui::Image> RightShadow;

    SnapScrollRect* Carousel() const { return _scrollRect.Get(); }
    void OnRepositioned();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void SetOpacity(engine::ui::Image* image, float alpha);

    engine::Ref<SnapScrollRect> _scrollRect;
    engine::Vec3 _prevPos;
    float _initScreenWidth = 0.0f;
    float _fullShadowDistance = 0.0f;
    engine::Subscription _repositioned;
};
