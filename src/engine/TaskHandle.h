#pragma once

#include <memory>

namespace engine {

namespace detail {
struct TaskRoot;
bool IsRunning(const TaskRoot& root);
}  // namespace detail

// Names a started task, for StopTask and for asking whether it still runs. An empty handle (from a
// refused start) names nothing.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<detail::TaskRoot> root) : _root(std::move(root)) {}

    // True until the task ends, fails or is stopped.
    bool Running() const {
        auto root = _root.lock();
        return root && detail::IsRunning(*root);
    }

    std::shared_ptr<detail::TaskRoot> Lock() const { return _root.lock(); }

private:
    std::weak_ptr<detail::TaskRoot> _root;
};

}  // namespace engine
