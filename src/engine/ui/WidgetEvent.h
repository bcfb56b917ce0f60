#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine::ui {

// A widget's event (a button's click, a field's change). Unlike engine::Event, a listener added
// here stays until it is removed by its id or by RemoveAllListeners: widgets are wired once when a
// window is set up and nobody holds the subscriptions.
template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) { return _event.Add(std::move(listener)).Release(); }
    // The listener runs only while owner exists, so a callback never reaches a destroyed window.
    ListenerId AddListener(const Object& owner, Listener listener) {
        Ref<const Object> alive(&owner);
        return AddListener([alive, listener = std::move(listener)](Args... args) {
            if (alive) listener(args...);
        });
    }
    bool RemoveListener(ListenerId id) { return _event.Remove(id); }
    void RemoveAllListeners() { _event.RemoveAll(); }
    std::size_t ListenerCount() const { return _event.ListenerCount(); }

    template <class... A>
    void Invoke(A&&... args) const {
        _event.Raise(std::forward<A>(args)...);
    }

private:
    Event<Args...> _event;
};

}  // namespace engine::ui
