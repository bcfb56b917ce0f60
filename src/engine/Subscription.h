#pragma once

#include <cstdint>
#include <memory>

namespace engine {

using ListenerId = std::uint64_t;

namespace detail {
// What a Subscription needs of the event it came from.
class ListenerList {
public:
    virtual ~ListenerList() = default;
    virtual bool RemoveListener(ListenerId id) = 0;
};
}  // namespace detail

// Keeps one listener of an Event subscribed while it lives; destroying or resetting it removes the
// listener. Safe to outlive its event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerList> list, ListenerId id) : _list(std::move(list)), _id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _list(std::move(other._list)), _id(other._id) { other._id = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    // Removes the listener now.
    void Reset();
    // Keeps the listener subscribed for the event's life and returns its id (for Event::Remove).
    ListenerId Release();
    ListenerId Id() const { return _id; }
    // True until Reset or Release, or until the event is gone (a removal by id through the event is
    // not seen here).
    bool Active() const;

private:
    std::weak_ptr<detail::ListenerList> _list;
    ListenerId _id = 0;
};

}  // namespace engine
