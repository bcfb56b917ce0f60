#pragma once

namespace engine {
class Device;
}

namespace scenes {

// The bundle arcade: the small scene of ours that the peer's Brixel scene bundle names. Its
// title and greeting are the bundles' assets, read through the device's resources.
inline constexpr const char* kBundleArcadeBuilder = "BundleArcade";
void BuildBundleArcade(engine::Device& device);

// Registers the scene builders that bundles may name.
void RegisterBundleScenes(engine::Device& device);

}  // namespace scenes
