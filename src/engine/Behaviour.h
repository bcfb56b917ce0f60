#pragma once

#include <cstddef>

#include "engine/BehaviourLife.h"
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine {

// A component with life hooks, called by the device:
// - Awake once, when its object is first active (at AddComponent if it already is; a scene
//   build or an AwakeBatch holds it until the batch ends, so fields can be set first);
// - OnEnable each time it becomes enabled on an active object (after Awake);
// - Start once, before its first FixedUpdate or Update;
// - FixedUpdate, Update, LateUpdate each frame while enabled on an active object;
// - OnDisable when it is disabled, its object is deactivated, or before OnDestroy;
// - OnDestroy when it goes (only if it was awoken);
// - OnApplicationQuit on Device::Quit.
// An exception leaving a hook is logged and the frame goes on.
class Behaviour : public Component {
public:
    bool Enabled() const { return _life.WantsEnabled(); }
    void SetEnabled(bool enabled);
    // Enabled and on an active object (OnEnable has run, OnDisable not since).
    bool IsActiveAndEnabled() const { return _life.IsEnabledNow(); }

    // Runs the task up to its first wait now, then once per frame until it ends. The task stops
    // when this behaviour goes or its object is deactivated. Refused (logged, empty handle) while the
    // object is inactive.
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    void StopAllTasks();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Device;
    friend class TaskScheduler;

    BehaviourLife _life;
    std::size_t _slot = 0;
    int _taskCount = 0;
};

}  // namespace engine
