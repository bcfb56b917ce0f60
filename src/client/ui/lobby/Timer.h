#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine::ui {
class Text;
}

// A whole-second countdown: the label shows N, N - 1, ..., 1, one second of game time each, and
// OnTimeUp comes N seconds after the start (the label still showing 1).
class Timer : public engine::Behaviour {
public:
    engine::Event<> OnTimeUp;

    // Scene data.
    int _startTime = 5;
    engine::Ref<engine::ui::Text> _countText;

    // Nothing while a count runs.
    void StartTimer();
    // Empties the label; a later start counts afresh.
    void StopTimer();
    void SetTime(int seconds);
    bool IsRunning() const { return _isTimerStart; }

protected:
    // A deactivation stops the count task; the timer must not stay marked as running.
    void OnDisable() override { StopTimer(); }

private:
    engine::Task Count();

    engine::TaskHandle _countTime;
    bool _isTimerStart = false;
};
