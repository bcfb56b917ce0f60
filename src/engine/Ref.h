#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

// Thrown when an empty Ref is dereferenced.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to a game object or component: reads empty (Get() == nullptr) once its target is
// destroyed, so it never dangles. Use it for every "instance" and cross-object pointer.
// Dereferencing an empty Ref throws MissingReferenceError instead of crashing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _anchor(other.AnchorPtr()), _target(other.Get()) {
        if (!_target) _anchor.reset();
    }

    T* Get() const { return _anchor && _anchor->object ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset(T* target = nullptr) {
        _target = target;
        if (target) {
            _anchor = static_cast<const Object*>(target)->Anchor();
        } else {
            _anchor.reset();
        }
    }

    // Two Refs are equal when they read the same target (all empty Refs are equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    const std::shared_ptr<detail::Anchor>& AnchorPtr() const { return _anchor; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("the referenced object has been destroyed or was never set");
        return *p;
    }

    std::shared_ptr<detail::Anchor> _anchor;
    T* _target = nullptr;
};

// A Ref to the same target as another type, empty when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
