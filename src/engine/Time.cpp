#include "engine/Time.h"

#include <cmath>

namespace engine {

namespace {
// Sums of float steps drift by a few ulps; a timer due "at" a time must still fire at that frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

bool Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) return false;
    _timeScale = scale;
    return true;
}

bool Time::SetFixedDeltaTime(double step) {
    if (!std::isfinite(step) || step < 0.0001) return false;
    _fixedDeltaTime = step;
    return true;
}

void Time::Advance(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) unscaledDelta = 0.0;
    ++_frameCount;
    _unscaledDeltaTime = unscaledDelta;
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _gameTime += _deltaTime;
}

bool Time::BeginFixedStep() {
    if (_fixedTime + _fixedDeltaTime > _gameTime + kTimeEpsilon) return false;
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
    return true;
}

}  // namespace engine
