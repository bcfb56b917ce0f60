#pragma once

#include "engine/Event.h"
#include "engine/Vec2.h"

namespace engine {

class Device;

enum class ScreenOrientation { Portrait, Landscape };

// The device's screen, in pixels. Nothing is drawn; the size is what root canvases cover and what
// pointer positions are measured in ((0, 0) is the lower-left corner).
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit Screen(Device& device) : _device(&device) {}

    // The current device's screen.
    static Screen& Current();
    static Screen& Of(Device& device);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

    // Sizes below 1 pixel are refused (logged, false); the orientation follows the new size.
    // Widgets keep their anchored positions: what is anchored to an edge stays at that edge.
    bool SetSize(int width, int height);

    ScreenOrientation Orientation() const { return _orientation; }
    // Turning the device swaps width and height when they do not fit the new orientation.
    void SetOrientation(ScreenOrientation orientation);

    // Raised after the size or the orientation changed.
    Event<>& Changed() { return _changed; }

private:
    void Apply(int width, int height, ScreenOrientation orientation);

    Device* _device;
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
    Event<> _changed;
};

}  // namespace engine
