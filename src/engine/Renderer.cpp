#include "engine/Renderer.h"

#include "engine/Device.h"
#include "engine/GameObject.h"

namespace engine {

bool Renderer::IsVisible() const { return _enabled && GetGameObject().ActiveInHierarchy(); }

Bounds Renderer::WorldBounds() const { return {GetTransform().Position(), Vec3::Zero()}; }

std::size_t Renderer::DisableAll(Device& device) {
    std::size_t switched = 0;
    for (Renderer* renderer : device.FindObjectsOfType<Renderer>(true)) {
        if (renderer->_enabled) ++switched;
        renderer->_enabled = false;
    }
    return switched;
}

}  // namespace engine
