#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Task.h"

// The reachability probe: a GET of the probe page (the setting "probeUrl"). Only several failed
// probes in a row count as offline, so one slow answer does not cut the player off.
class ConnectionChecker : public engine::Behaviour {
public:
    static constexpr int FailuresBeforeOffline = 3;

    // Set in the scene: the repeating probe starts with the checker.
    bool ProbeOnStart = false;

    static bool InternetAvailable();
    static void ForceInternetConnectionCheck(std::function<void(bool)> onComplete);
    static bool CheckReachability() { return true; }
    // Starts the repeating probe on this checker.
    void StartChecking();
    int ConsecutiveFailures() const { return _failures; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task CheckConnection();
    engine::Task ForcedCheck(std::function<void(bool)> onComplete);
    int _failures = 0;
};
