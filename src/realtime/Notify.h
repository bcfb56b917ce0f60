/*
 * Keeps callbacks in a shared list and calls them on Raise. Add returns a Subscription that holds
 * the list weakly and removes its callback by id when reset or destroyed, so it may outlive the
 * Notify.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace realtime {

// Stand-in multicast callback until the engine's Event is available here.
template <class... Args>
class Notify {
public:
    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<std::vector<std::pair<int, std::function<void(Args...)>>>> list, int id)
            : _list(std::move(list)), _id(id) {}
        // The source is left with id 0, which no callback has, since ids start at 1.
        Subscription(Subscription&& o) noexcept : _list(std::move(o._list)), _id(o._id) { o._id = 0; }
        Subscription& operator=(Subscription&& o) noexcept {
            Reset();
            _list = std::move(o._list);
            _id = o._id;
            o._id = 0;
            return *this;
        }
        ~Subscription() { Reset(); }
        void Reset() {
            // The lock fails once the Notify is gone or when this handle is empty; then there is
            // nothing to remove.
            if (auto l = _list.lock())
                std::erase_if(*l, [this](const auto& e) { return e.first == _id; });
            _id = 0;
        }

    private:
        std::weak_ptr<std::vector<std::pair<int, std::function<void(Args...)>>>> _list;
        int _id = 0;
    };

    Subscription Add(std::function<void(Args...)> fn) {
        _list->emplace_back(++_next, std::move(fn));
        return Subscription(_list, _next);
    }
    bool HasListeners() const { return !_list->empty(); }
    template <class... A>
    void Raise(A&&... args) const {
        // Runs over a copy, so a callback may add or remove listeners without disturbing the loop.
        auto snapshot = *_list;
        for (auto& [_, fn] : snapshot) fn(args...);
    }

private:
    std::shared_ptr<std::vector<std::pair<int, std::function<void(Args...)>>>> _list =
        std::make_shared<std::vector<std::pair<int, std::function<void(Args...)>>>>();
    int _next = 0;
};

}  // namespace realtime
