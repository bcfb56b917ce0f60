/*
 * Moves, ends or gives up a listener's registration; an _id of 0 means nothing is held.
 */
#include "engine/Subscription.h"

namespace engine {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener held so far is removed before the other's is taken over.
        Reset();
        _list = std::move(other._list);
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void Subscription::Reset() {
    if (_id != 0) {
        if (auto list = _list.lock()) list->RemoveListener(_id);
    }
    _list.reset();
    _id = 0;
}

ListenerId Subscription::Release() {
    ListenerId id = _id;
    _list.reset();
    _id = 0;
    return id;
}

bool Subscription::Active() const { return _id != 0 && !_list.expired(); }

}  // namespace engine
