/*
 * Keeps one orientation per device in device-local storage. A device reads Landscape until its
 * first Set, and setting one device leaves the others alone.
 */
#include "client/plopwood/ScreenOrientation.h"

#include "engine/DeviceLocal.h"

namespace {
struct Slot {
    ScreenOrientation::Orientation orientation = ScreenOrientation::Landscape;
};
}  // namespace

void ScreenOrientation::Set(engine::Device& device, Orientation orientation) {
    engine::DeviceLocal<Slot>::Get(device).orientation = orientation;
}

ScreenOrientation::Orientation ScreenOrientation::Get(engine::Device& device) {
    return engine::DeviceLocal<Slot>::Get(device).orientation;
}
