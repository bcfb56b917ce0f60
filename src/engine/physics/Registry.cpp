#include "engine/physics/Registry.h"

#include "engine/DeviceLocal.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

namespace engine::physics {

Registry& Registry::Of(Device& device) { return DeviceLocal<Registry>::Get(device); }
Registry* Registry::Find(Device& device) { return DeviceLocal<Registry>::Find(device); }

}  // namespace engine::physics

namespace engine {

namespace {

template <class C>
void Enter(std::vector<C*>& list, C* collider, std::size_t& index, bool& registered) {
    if (registered) return;
    index = list.size();
    list.push_back(collider);
    registered = true;
}

}  // namespace

void Collider2D::OnEnable() { Enter(physics::Registry::Of(GetDevice()).colliders2D, this, _index, _registered); }

void Collider2D::OnDisable() {
    if (physics::Registry* registry = physics::Registry::Find(GetDevice())) {
        if (!_registered) return;
        _registered = false;
        auto& list = registry->colliders2D;
        Collider2D* last = list.back();
        list[_index] = last;
        last->_index = _index;
        list.pop_back();
    }
}

void Collider::OnEnable() { Enter(physics::Registry::Of(GetDevice()).colliders, this, _index, _registered); }

void Collider::OnDisable() {
    if (physics::Registry* registry = physics::Registry::Find(GetDevice())) {
        if (!_registered) return;
        _registered = false;
        auto& list = registry->colliders;
        Collider* last = list.back();
        list[_index] = last;
        last->_index = _index;
        list.pop_back();
    }
}

}  // namespace engine
