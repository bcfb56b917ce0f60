#pragma once

#include <cstdint>

namespace engine {

// Where a behaviour stands in its life. The device moves it on; each Begin/End step says whether
// the hook of that step is due, so no hook runs twice or out of order:
//   Created -> Awoken (Awake) <-> Enabled (OnEnable / OnDisable) -> Destroyed (OnDestroy if awoken).
// The enabled wish, Start and a pending awake batch are kept beside the stage.
class BehaviourLife {
public:
    enum class Stage : std::uint8_t { Created, Awoken, Enabled, Destroyed };

    Stage GetStage() const { return _stage; }
    bool Awoken() const { return _stage == Stage::Awoken || _stage == Stage::Enabled; }
    // OnEnable has run and OnDisable not since.
    bool IsEnabledNow() const { return _stage == Stage::Enabled; }
    bool Destroyed() const { return _stage == Stage::Destroyed; }
    bool Started() const { return _started; }
    bool WantsEnabled() const { return _wantsEnabled; }

    // False when the wish was already that.
    bool SetWantsEnabled(bool enabled) {
        if (_wantsEnabled == enabled) return false;
        _wantsEnabled = enabled;
        return true;
    }
    // True once: the first time it is queued for the end of an awake batch.
    bool Queue() {
        if (_queued) return false;
        _queued = true;
        return true;
    }
    void Unqueue() { _queued = false; }
    // True when Awake is due.
    bool BeginAwake() {
        if (_stage != Stage::Created) return false;
        _stage = Stage::Awoken;
        return true;
    }
    // True when OnEnable is due (awoken, wished enabled, not enabled already).
    bool BeginEnable() {
        if (_stage != Stage::Awoken || !_wantsEnabled) return false;
        _stage = Stage::Enabled;
        return true;
    }
    // True when OnDisable is due.
    bool EndEnable() {
        if (_stage != Stage::Enabled) return false;
        _stage = Stage::Awoken;
        return true;
    }
    // True when Start is due.
    bool BeginStart() {
        if (_started) return false;
        _started = true;
        return true;
    }
    // Ends the life; true when OnDestroy is due (it had been awoken). Call after EndEnable.
    bool End() {
        bool due = Awoken();
        _stage = Stage::Destroyed;
        return due;
    }

private:
    Stage _stage = Stage::Created;
    bool _wantsEnabled = true;
    bool _started = false;
    bool _queued = false;
};

}  // namespace engine
