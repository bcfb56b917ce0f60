#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"
#include "engine/tween/Ease.h"

// The show and hide animation of a window: moves and scales of its parts, each with a delay, a
// length and an easing curve. Show plays each item from its From values to its To values, Hide
// plays them back.
class Animatable : public engine::Behaviour {
public:
    struct Item {
        engine::Ref<engine::Transform> Target;
        // Moves the anchored position (x and y) instead of the local position.
        bool TreatAsRectTransform = false;
        engine::Vec3 MoveFromLocal;
        engine::Vec3 MoveToLocal;
        engine::Vec3 ScaleFrom;
        engine::Vec3 ScaleTo;
        float Delay = 0.0f;
        float Time = 1.0f;
        engine::tween::Ease Ease = engine::tween::Ease::InOutCubic;
    };

    // Scene data.
    std::vector<Item> _animatedItems;

    // onComplete is called when the item that ends last has finished its move; never when that
    // item does not move.
    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    // The largest delay plus length over the items, worked out once (0 for no items).
    float GetDuration();
    // The first item that ends last.
    int LatestFinishingTween();

private:
    void Play(bool forward, const std::function<void()>& onComplete);
    void ComputeDuration();

    float _longestDuration = 0.0f;
    int _latestFinishingTween = 0;
};
