#pragma once

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Ref.h"

namespace engine {

// The device's one live T (a manager, a message box): T sets it itself, anyone reads it. It reads
// null before T has set it and once T's object has gone, so it never dangles. Tag tells apart two
// handles of one type.
//
//   void Manager::Awake() { engine::DeviceInstance<Manager>::Set(GetDevice(), this); }
//   Manager* Manager::instance() { return engine::DeviceInstance<Manager>::Find(); }
template <class T, class Tag = T>
class DeviceInstance {
public:
    static T* Find(Device& device) {
        const Holder* holder = DeviceLocal<Holder>::Find(device);
        return holder ? holder->instance.Get() : nullptr;
    }
    // The current device's; null when no device is current.
    static T* Find() {
        Device* device = Device::CurrentOrNull();
        return device ? Find(*device) : nullptr;
    }
    static void Set(Device& device, T* instance) { DeviceLocal<Holder>::Get(device).instance.Reset(instance); }
    // Forgets instance when it is the device's one, for a T that must not be found while it goes.
    static void Clear(Device& device, const T* instance) {
        if (Holder* holder = DeviceLocal<Holder>::Find(device); holder && holder->instance.Get() == instance) {
            holder->instance.Reset();
        }
    }

private:
    struct Holder {
        Ref<T> instance;
    };
};

}  // namespace engine
