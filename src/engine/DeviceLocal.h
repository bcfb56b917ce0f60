#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Device.h"

namespace engine {

namespace detail {
std::size_t NextDeviceLocalIndex();
}

// One T per device, made on first use (from Device& when T takes one, else by default) and dropped
// with the device, after its objects (in reverse order of making). This is where the state that the
// client would otherwise keep in statics lives. Tag tells apart two locals of the same type.
//
//   struct Services { std::string sessionId; };
//   engine::DeviceLocal<Services>::Get().sessionId = "...";   // the current device's
template <class T, class Tag = T>
class DeviceLocal {
public:
    static T& Get() { return Get(Device::Current()); }
    static T& Get(Device& device) {
        if (T* existing = Find(device)) return *existing;
        auto slot = std::make_unique<Slot>(device);
        T& value = slot->value;
        device.SetLocal(Index(), std::move(slot));
        return value;
    }
    // Null when not made yet on that device.
    static T* Find(Device& device) {
        auto* slot = static_cast<Slot*>(device.FindLocal(Index()));
        return slot ? &slot->value : nullptr;
    }
    static T* Find() {
        Device* device = Device::CurrentOrNull();
        return device ? Find(*device) : nullptr;
    }
    // Drops the device's T now; the next Get makes a new one.
    static void Reset(Device& device) { device.ResetLocal(Index()); }

private:
    struct Slot final : Device::LocalSlot {
        explicit Slot(Device& device) : value(Make(device)) {}
        static T Make(Device& device) {
            if constexpr (std::is_constructible_v<T, Device&>) {
                return T(device);
            } else {
                (void)device;
                return T();
            }
        }
        T value;
    };

    static std::size_t Index() {
        static const std::size_t index = detail::NextDeviceLocalIndex();
        return index;
    }
};

}  // namespace engine
