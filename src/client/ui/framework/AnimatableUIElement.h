#pragma once

#include <cstdint>
#include <memory>

#include "client/ui/framework/Animatable.h"
#include "client/ui/framework/UiItemBase.h"
#include "engine/Ref.h"

// An item whose show and hide play the Animatable on its own object. An item without one (or
// with no animation items) finishes on the next frame.
class AnimatableUIElement : public UiItemBase {
public:
    void Initiate(IShowableManager& manager) override;

    ::Animatable* GetAnimatable() const { return _animatable.Get(); }

protected:
    engine::Task ShowAnimation(std::shared_ptr<ShowConfig> config) override;
    engine::Task HideAnimation() override;

private:
    engine::Task Animate(bool showing);

    engine::Ref<::Animatable> _animatable;
};
