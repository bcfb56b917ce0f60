#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and the Refs to it; cleared when the object is destroyed.
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything that lives in a device's object world (game objects and components) and
// can be held through a Ref.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique within the process, never reused.
    std::uint64_t InstanceId() const { return _instanceId; }
    // True once Destroy was asked for (the object goes at the end of the frame).
    bool IsPendingDestroy() const { return _pendingDestroy; }

    const std::shared_ptr<detail::Anchor>& Anchor() const { return _anchor; }

protected:
    Object();

private:
    friend class Device;
    void ClearAnchor() { _anchor->object = nullptr; }

    std::shared_ptr<detail::Anchor> _anchor;
    std::uint64_t _instanceId;
    bool _pendingDestroy = false;
};

}  // namespace engine
