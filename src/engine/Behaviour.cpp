/*
 * Forwards enabling and task calls to the device that owns the behaviour's object, so the
 * behaviour must already be attached to one.
 */
#include "engine/Behaviour.h"

#include "engine/Device.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) { GetDevice().SetEnabled(*this, enabled); }

TaskHandle Behaviour::StartTask(Task task) { return GetDevice().StartTaskFor(*this, std::move(task)); }

void Behaviour::StopTask(const TaskHandle& handle) { GetDevice().StopTask(handle); }

void Behaviour::StopAllTasks() { GetDevice().StopTasksOf(*this); }

}  // namespace engine
