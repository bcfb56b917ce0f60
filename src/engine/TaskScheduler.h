#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine {

class Behaviour;
class Device;
class TaskScheduler;

namespace detail {
struct TaskRoot {
    Device* device = nullptr;
    TaskScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    Task::Handle top;                 // the started coroutine; owns the frame
    std::coroutine_handle<> current;  // the innermost coroutine to resume
    WaitBase* wait = nullptr;         // what it waits on while suspended
    bool running = false;             // on the stack right now
    bool stopRequested = false;
    bool finished = false;  // frame destroyed
};
}  // namespace detail

// A device's running tasks, resumed in the order they were started.
class TaskScheduler {
public:
    explicit TaskScheduler(Device& device) : _device(device) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // owner may be null (a task of the device itself).
    TaskHandle Start(Task task, Behaviour* owner);
    void Stop(const TaskHandle& handle);
    void StopOwnedBy(Behaviour* owner);
    void StopAll();
    // Resumes every task whose wait of that phase is over.
    void Pass(WaitPhase phase);
    std::size_t Count() const;

    void Suspend(detail::TaskRoot* root, detail::WaitBase* wait, std::coroutine_handle<> handle);

private:
    void Resume(detail::TaskRoot* root);
    void Stop(detail::TaskRoot* root);
    void Finish(detail::TaskRoot* root);
    void Fail(detail::TaskRoot* root, std::exception_ptr error);
    void Compact();

    Device& _device;
    std::vector<std::shared_ptr<detail::TaskRoot>> _tasks;
    std::uint64_t _stamp = 0;
    int _passDepth = 0;
};

}  // namespace engine
