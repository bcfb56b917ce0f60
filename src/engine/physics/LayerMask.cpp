/*
 * Keeps one table of layer names per device and turns names into layer numbers and bit masks. The
 * overloads without a device pass the current one on, and SetLayerName looks a name up through
 * NameToLayer before storing it, which keeps names unique.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

struct LayerNames {
    LayerNames() { names[0] = "Default"; }
    std::array<std::string, GameObject::kLayerCount> names;
};

}  // namespace

bool LayerMask::SetLayerName(int layer, std::string name) {
    return SetLayerName(Device::Current(), layer, std::move(name));
}

bool LayerMask::SetLayerName(Device& device, int layer, std::string name) {
    auto& table = DeviceLocal<LayerNames>::Get(device).names;
    // Stays empty while the request is acceptable, so it serves as both the verdict and the log
    // text.
    std::string problem;
    if (layer < 0 || layer >= GameObject::kLayerCount) {
        problem = "there is no layer " + std::to_string(layer);
    } else if (name.empty()) {
        problem = "a layer name cannot be empty";
    } else {
        int existing = NameToLayer(device, name);
        // Giving a layer the name it already has is allowed.
        if (existing >= 0 && existing != layer)
            problem = "the name is already that of layer " + std::to_string(existing);
    }
    if (!problem.empty()) {
        device.Log().Warning("Layer name \"" + name + "\" refused: " + problem);
        return false;
    }
    table[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) { return NameToLayer(Device::Current(), name); }

int LayerMask::NameToLayer(Device& device, std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& table = DeviceLocal<LayerNames>::Get(device).names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= GameObject::kLayerCount) return {};
    return DeviceLocal<LayerNames>::Get().names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // An unknown name gives -1, which Of turns into 0; names on layers 0 and 3 give 1 | 8 = 9.
    for (std::string_view name : names) mask |= Of(NameToLayer(name));
    return mask;
}

}  // namespace engine
