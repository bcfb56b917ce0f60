#pragma once

namespace engine {
class Device;
}

// The device's screen orientation, as the games ask for it.
class ScreenOrientation {
public:
    enum Orientation { Landscape, Portrait };
    static void Set(engine::Device& device, Orientation orientation);
    static Orientation Get(engine::Device& device);
};
