#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class Log;
}

// A demonstration of easing curves: a ball per curve, moving back to its start and again, each
// labelled with its curve's name.
class TweenCurveTest : public engine::Behaviour {
public:
    float AnimSpeed = 1;
    std::vector<engine::tween::Ease> Curves;

    const std::vector<engine::Ref<engine::GameObject>>& Animated() const { return _animatedObjs; }
    // A demonstration of XOR with two keys; it protects nothing, and its log lines say so.
    static void EncryptionTest(engine::Log& log);

protected:
    void Start() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _animatedObjs;
};
