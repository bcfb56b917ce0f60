/*
 * Counts down in a task, with a running flag that StartTimer, StopTimer and the count itself keep
 * in step.
 */
#include "client/ui/lobby/Timer.h"

#include <string>

#include "engine/Waits.h"
#include "engine/ui/Text.h"

void Timer::StartTimer() {
    if (_isTimerStart) return;
    _isTimerStart = true;
    _countTime = StartTask(Count());
}

void Timer::StopTimer() {
    if (!_isTimerStart) return;
    StopTask(_countTime);
    _countTime = {};
    if (_countText) _countText->SetText("");
    _isTimerStart = false;
}

void Timer::SetTime(int seconds) {
    if (_countText) _countText->SetText(std::to_string(seconds));
}

engine::Task Timer::Count() {
    for (int t = _startTime;; --t) {
        if (t <= 0) {
            // Cleared before the event, so a listener can call StartTimer at once and get a new
            // count.
            _isTimerStart = false;
            OnTimeUp.Raise();
            co_return;
        }
        SetTime(t);
        co_await engine::Seconds(1.0);
    }
}
