/*
 * Runs coroutine tasks for one device. Start takes over a coroutine's frame and runs it at once up
 * to its first wait; Pass then polls the waits of one phase and resumes the tasks whose wait is
 * ready. A suspending coroutine leaves its wait and handle in the root through Suspend, and Resume
 * picks them up. Endings go through Finish, which destroys the frame but leaves the root listed
 * until the outermost Pass compacts the list.
 */
#include "engine/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

namespace engine {

namespace detail {

void SuspendOn(TaskRoot* root, WaitBase* wait, std::coroutine_handle<> handle) {
    root->scheduler->Suspend(root, wait, handle);
}

Device& DeviceOf(TaskRoot* root) { return *root->device; }

// A task asked to stop no longer counts as running, even while it is still on the stack.
bool IsRunning(const TaskRoot& root) { return !root.finished && !root.stopRequested; }

}  // namespace detail

namespace {
std::string Describe(const detail::TaskRoot& root) {
    if (!root.owner) return "A task of the device";
    return "A task of '" + root.owner->GetGameObject().Name() + "'";
}
}  // namespace

TaskScheduler::~TaskScheduler() { StopAll(); }

TaskHandle TaskScheduler::Start(Task task, Behaviour* owner) {
    if (!task.Valid()) return {};
    if (task.Done()) {
        _device.Log().Error("A task that has already ended cannot be started again");
        return {};
    }
    auto root = std::make_shared<detail::TaskRoot>();
    root->device = &_device;
    root->scheduler = this;
    root->owner = owner;
    root->top = task.Release();
    if (root->top.promise().root != nullptr) {
        // Already run as a nested task somewhere: it belongs to that parent.
        _device.Log().Error("A task that is awaited by another task cannot be started on its own");
        // Lets go of the handle without destroying the frame.
        root->top = {};
        return {};
    }
    root->top.promise().root = root.get();
    root->current = root->top;
    // Counted before the first run, because the task may end inside Resume and Finish takes the
    // count down again.
    if (owner) ++owner->_taskCount;
    _tasks.push_back(root);
    Resume(root.get());
    return TaskHandle(root);
}

void TaskScheduler::Suspend(detail::TaskRoot* root, detail::WaitBase* wait, std::coroutine_handle<> handle) {
    // A wait begun during a pass carries that pass's stamp and is skipped by it: stamped 7 in pass
    // 7, it is first polled in pass 8.
    wait->stamp = _stamp;
    root->wait = wait;
    root->current = handle;
}

void TaskScheduler::Resume(detail::TaskRoot* root) {
    auto handle = root->current;
    root->current = {};
    // Cleared before resuming, so a wait still null afterwards shows that the coroutine suspended
    // without calling Suspend.
    root->wait = nullptr;
    root->running = true;
    handle.resume();
    root->running = false;
    if (root->top.done()) {
        std::exception_ptr error = root->top.promise().exception;
        if (error) {
            Fail(root, error);
        } else {
            Finish(root);
        }
    } else if (root->stopRequested || !root->wait) {
        // Stopped while it ran, or suspended on something that is not a wait of ours.
        Finish(root);
    }
}

void TaskScheduler::Fail(detail::TaskRoot* root, std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    // The message is built before Finish, which clears the owner that Describe reads.
    _device.Log().Error(Describe(*root) + " failed: " + message);
    Finish(root);
}

// All state is settled before the frame is destroyed, so a destructor that stops this same task
// returns at the first line. Emptying top first means the frame is destroyed once.
void TaskScheduler::Finish(detail::TaskRoot* root) {
    if (root->finished) return;
    root->finished = true;
    root->wait = nullptr;
    root->current = {};
    if (root->owner) {
        --root->owner->_taskCount;
        root->owner = nullptr;
    }
    // Destroying the frame runs the task's destructors, which may start or stop other tasks.
    if (auto top = std::exchange(root->top, {})) top.destroy();
}

void TaskScheduler::Stop(detail::TaskRoot* root) {
    if (root->finished) return;
    if (root->running) {
        // It is on the stack: it goes as soon as it suspends or ends.
        root->stopRequested = true;
        return;
    }
    Finish(root);
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    if (auto root = handle.Lock()) {
        if (root->device == &_device) Stop(root.get());
    }
}

void TaskScheduler::StopOwnedBy(Behaviour* owner) {
    if (!owner || owner->_taskCount == 0) return;
    // Indexes rather than iterators, since Finish can run destructors that start tasks and grow
    // the list.
    for (std::size_t i = 0; i < _tasks.size() && owner->_taskCount > 0; ++i) {
        detail::TaskRoot* root = _tasks[i].get();
        if (root->owner == owner) {
            if (root->running) {
                root->stopRequested = true;
                // The owner may be gone before the task suspends.
                --owner->_taskCount;
                root->owner = nullptr;
            } else {
                Finish(root);
            }
        }
    }
}

void TaskScheduler::StopAll() {
    // The size is read again each round, so tasks started by destructors along the way are stopped
    // too.
    for (std::size_t i = 0; i < _tasks.size(); ++i) Stop(_tasks[i].get());
}

void TaskScheduler::Pass(WaitPhase phase) {
    std::uint64_t stamp = ++_stamp;
    ++_passDepth;
    // Tasks started during this pass land past count and are left for a later one.
    std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TaskRoot* root = _tasks[i].get();
        detail::WaitBase* wait = root->wait;
        if (root->finished || root->running || !wait || wait->phase != phase || wait->stamp >= stamp) continue;
        bool ready = false;
        try {
            ready = wait->Poll();
        } catch (...) {
            // The task sees it at its co_await.
            wait->error = std::current_exception();
            ready = true;
        }
        if (ready) Resume(root);
    }
    // A nested pass must not compact: erasing would shift the entries under the outer loop's
    // index.
    if (--_passDepth == 0) Compact();
}

// Finished roots may still be listed until the next compaction, so they are left out.
std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_tasks.begin(), _tasks.end(), [](const auto& r) { return !r->finished; }));
}

void TaskScheduler::Compact() {
    std::erase_if(_tasks, [](const std::shared_ptr<detail::TaskRoot>& r) { return r->finished; });
}

}  // namespace engine
