#pragma once

#include <cstddef>

#include "engine/Bounds.h"
#include "engine/Component.h"

namespace engine {

class Device;

// What draws an object in the world, as data: whether it is shown and in which order (higher
// sorting orders are drawn over lower ones). Nothing here draws; tests and the screen read it.
class Renderer : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Enabled and on an object active in the hierarchy.
    bool IsVisible() const;
    // World-space box around what it draws; a point at the object's position when it draws nothing.
    virtual Bounds WorldBounds() const;

    // Switches off every renderer of the device, those on inactive objects included; answers how
    // many were on.
    static std::size_t DisableAll(Device& device);

protected:
    Renderer() = default;

private:
    bool _enabled = true;
    int _sortingOrder = 0;
};

}  // namespace engine
