#pragma once

// A resumable task: a C++20 coroutine returning engine::Task.
//
//   engine::Task Blink(Lamp& lamp) {
//       while (true) {
//           lamp.Toggle();
//           co_await engine::Seconds(0.5);
//       }
//   }
//   handle = behaviour.StartTask(Blink(lamp));
//
// StartTask runs the task up to its first wait within the call. Waits (engine/Waits.h):
// NextFrame, EndOfFrame, FixedStep, Seconds (game time), RealSeconds, Until(pred), While(pred), and
// `co_await otherTask`, which runs the other task at once as a nested task; when it ends the parent
// goes on, and an exception it threw is rethrown in the parent. A wait always suspends: it is first
// checked in its phase's next pass (a task never runs twice in one pass).
//
// Writing an awaitable of your own (a web request, an asset load) needs no change here. Any type W
// with
//     bool Ready()                      checked once per frame at step 5 until true
// can be co_awaited in a Task. Optionally W may also have
//     void Begin(engine::Device&)       called once when the wait starts
//     T Result()  (or T await_resume()) the value of the co_await expression
//     static constexpr engine::WaitPhase phase   check in another phase (FixedStep, EndOfFrame)
// An lvalue is awaited in place (its result stays readable afterwards); a temporary is moved into
// the task's frame. Ready() and Result() may throw: the exception is the task's.
//
// A library that must run every frame (rather than be awaited) hooks a phase of the frame with
// Device::AddFrameHook; see engine/Device.h.
//
// A task stops when its owner is destroyed or its owner's object is deactivated, or by StopTask; a
// stopped task never runs again and its frame is destroyed, so destructors in it clean up. An
// exception that leaves a top-level task ends it and is written to the device log.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/WaitPhase.h"

namespace engine {

class Device;

namespace detail {

struct TaskRoot;

// A suspended wait as the scheduler sees it; it lives in the coroutine frame.
class WaitBase {
public:
    virtual bool Poll() = 0;
    WaitPhase phase = WaitPhase::Update;
    std::uint64_t stamp = 0;
    std::exception_ptr error;  // thrown by Poll; rethrown into the task

protected:
    ~WaitBase() = default;
};

void SuspendOn(TaskRoot* root, WaitBase* wait, std::coroutine_handle<> handle);
Device& DeviceOf(TaskRoot* root);

template <class W>
concept HasBegin = requires(W& w, Device& d) {
    w.Begin(d);
};
template <class W>
concept HasResult = requires(W& w) {
    w.Result();
};
template <class W>
concept HasAwaitResume = requires(W& w) {
    w.await_resume();
};
template <class W>
concept HasPhase = requires {
    { std::remove_cvref_t<W>::phase } -> std::convertible_to<WaitPhase>;
};

template <class W>
class WaitAwaiter final : public WaitBase {
public:
    template <class U>
    WaitAwaiter(U&& wait, TaskRoot* root) : _wait(std::forward<U>(wait)), _root(root) {
        if constexpr (HasPhase<W>) phase = std::remove_cvref_t<W>::phase;
    }
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;

    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        if constexpr (HasBegin<W>) _wait.Begin(DeviceOf(_root));
        SuspendOn(_root, this, handle);
    }
    decltype(auto) await_resume() {
        if (error) std::rethrow_exception(std::exchange(error, {}));
        if constexpr (HasResult<W>) {
            return _wait.Result();
        } else if constexpr (HasAwaitResume<W>) {
            return _wait.await_resume();
        }
    }
    bool Poll() override { return static_cast<bool>(_wait.Ready()); }

private:
    W _wait;
    TaskRoot* _root;
};

}  // namespace detail

// Anything a Task can co_await besides another Task.
template <class W>
concept Awaitable = requires(W& w) {
    { w.Ready() } -> std::convertible_to<bool>;
};

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept {
            auto next = handle.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    class NestedAwaiter {
    public:
        explicit NestedAwaiter(Task& child) : _child(child) {}
        bool await_ready() const noexcept { return !_child._handle || _child._handle.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& promise = _child._handle.promise();
            promise.root = parent.promise().root;
            promise.continuation = parent;
            return _child._handle;
        }
        void await_resume() {
            if (_child._handle && _child._handle.promise().exception) {
                std::rethrow_exception(_child._handle.promise().exception);
            }
        }

    private:
        Task& _child;
    };

    struct promise_type {
        detail::TaskRoot* root = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        template <Awaitable W>
        detail::WaitAwaiter<W> await_transform(W&& wait) {
            return detail::WaitAwaiter<W>(std::forward<W>(wait), root);
        }
        NestedAwaiter await_transform(Task& child) { return NestedAwaiter(child); }
        NestedAwaiter await_transform(Task&& child) { return NestedAwaiter(child); }
    };

    Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return _handle && _handle.done(); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Task(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

}  // namespace engine

#include "engine/Waits.h"
