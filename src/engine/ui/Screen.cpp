/*
 * Holds a device's screen size and orientation and keeps the interface in place when they change.
 * SetSize and SetOrientation both end in Apply, which does nothing when all three values are the
 * same.
 */
#include "engine/ui/Screen.h"

#include <string>
#include <utility>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Screen& Screen::Current() { return DeviceLocal<Screen>::Get(); }
Screen& Screen::Of(Device& device) { return DeviceLocal<Screen>::Get(device); }

bool Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        _device->Log().Error("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                             " refused: both sides must be at least 1 pixel");
        return false;
    }
    // A square screen counts as portrait here.
    Apply(width, height, width > height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait);
    return true;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    int width = _width;
    int height = _height;
    bool landscape = orientation == ScreenOrientation::Landscape;
    // Going to landscape turns 1080x1920 into 1920x1080; a square or already fitting size is left
    // alone.
    if ((landscape && width < height) || (!landscape && width > height)) std::swap(width, height);
    Apply(width, height, orientation);
}

void Screen::Apply(int width, int height, ScreenOrientation orientation) {
    if (width == _width && height == _height && orientation == _orientation) return;
    // Root canvases read their size from this object, so the positions must be saved before the
    // fields change. Listeners are told last and find the layout restored.
    RectTransform::KeepingAnchoredPositions(RectTransform::RootCanvases(*_device), [&] {
        _width = width;
        _height = height;
        _orientation = orientation;
    });
    _changed.Raise();
}

}  // namespace engine
