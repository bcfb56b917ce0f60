#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Device;

// Masks of object layers (bit n stands for layer n) and the current device's layer names. Layer 0
// is "Default"; a game names the others it uses (SetLayerName) when it sets up its scenes.
class LayerMask {
public:
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    LayerMask() = delete;

    // Names are unique: naming a second layer with a name in use is refused (logged, false), as are
    // empty names and layers outside 0..31.
    static bool SetLayerName(int layer, std::string name);
    static bool SetLayerName(Device& device, int layer, std::string name);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static int NameToLayer(Device& device, std::string_view name);
    // "" for an unnamed layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Of(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace engine
