#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

// A multicast callback.
//
// Raise calls the listeners as they were when the raise started: a listener added during a raise is
// first called by the next raise, and every listener of that snapshot is called exactly once, even
// one removed during the raise (removal takes effect from the next raise). A listener that can be
// removed mid-raise and then must not run should check its own state (a Ref, a flag).
//
// Raising costs no allocation; adding and removing copy the listener list.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // The listener stays subscribed while the returned Subscription lives.
    Subscription Add(Listener listener) {
        if (!listener) return {};
        EnsureCore();
        ListenerId id = ++_core->nextId;
        auto next = std::make_shared<Entries>(*_core->entries);
        next->push_back({id, std::make_shared<Listener>(std::move(listener))});
        _core->entries = std::move(next);
        return Subscription(std::weak_ptr<detail::ListenerList>(_core), id);
    }

    // Returns false when no listener has that id.
    bool Remove(ListenerId id) { return _core && _core->RemoveListener(id); }
    bool Remove(Subscription& subscription) {
        bool removed = Remove(subscription.Id());
        subscription.Release();
        return removed;
    }
    void RemoveAll() {
        if (_core) _core->entries = std::make_shared<Entries>();
    }
    bool HasListeners() const { return _core && !_core->entries->empty(); }
    std::size_t ListenerCount() const { return _core ? _core->entries->size() : 0; }

    template <class... A>
    void Raise(A&&... args) const {
        if (!_core) return;
        std::shared_ptr<const Entries> snapshot = _core->entries;
        for (const Entry& entry : *snapshot) (*entry.listener)(args...);
    }

    // As Raise, but an exception from one listener goes to onError(std::exception_ptr) and the
    // remaining listeners are still called.
    template <class OnError, class... A>
    void RaiseGuarded(OnError&& onError, A&&... args) const {
        if (!_core) return;
        std::shared_ptr<const Entries> snapshot = _core->entries;
        for (const Entry& entry : *snapshot) {
            try {
                (*entry.listener)(args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
    };
    using Entries = std::vector<Entry>;

    struct Core final : detail::ListenerList {
        std::shared_ptr<const Entries> entries = std::make_shared<Entries>();
        ListenerId nextId = 0;
        bool RemoveListener(ListenerId id) override {
            auto it = std::find_if(entries->begin(), entries->end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries->end()) return false;
            auto next = std::make_shared<Entries>(*entries);
            next->erase(next->begin() + (it - entries->begin()));
            entries = std::move(next);
            return true;
        }
    };

    void EnsureCore() {
        if (!_core) _core = std::make_shared<Core>();
    }

    std::shared_ptr<Core> _core;
};

}  // namespace engine
