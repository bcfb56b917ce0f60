#pragma once

#include <cstdint>

namespace engine {

// A device's time values. Game time is scaled by the time scale; real (unscaled) time is not.
// Inside a fixed step DeltaTime is the fixed step and GameTime the fixed time, so physics code reads
// the same values whichever callback it runs in.
class Time {
public:
    static constexpr double kDefaultFixedDeltaTime = 0.02;

    float DeltaTime() const {
        return _inFixedStep ? static_cast<float>(_fixedDeltaTime) : static_cast<float>(_deltaTime);
    }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDeltaTime); }
    double GameTime() const { return _inFixedStep ? _fixedTime : _gameTime; }
    // Game time at the start of the current frame, even inside a fixed step.
    double FrameGameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const { return _unscaledTime; }
    // Frames started so far; 1 during the first frame.
    std::int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    // Negative and non-finite scales are refused.
    bool SetTimeScale(float scale);

    double FixedDeltaTime() const { return _fixedDeltaTime; }
    // Steps below 0.1 ms (or non-finite) are refused: they would stall a frame.
    bool SetFixedDeltaTime(double step);
    double FixedTime() const { return _fixedTime; }
    bool InFixedStep() const { return _inFixedStep; }

    // Used by the device's frame.
    void Advance(double unscaledDelta);
    // Starts the next fixed step when game time has reached it.
    bool BeginFixedStep();
    void EndFixedStep() { _inFixedStep = false; }

private:
    double _deltaTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _fixedDeltaTime = kDefaultFixedDeltaTime;
    float _timeScale = 1.0f;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace engine
