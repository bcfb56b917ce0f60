#pragma once

#include <memory>
#include <string>
#include <string_view>

class AssetBundle;

// Loads the scene a scene bundle holds: its first scene path's file name without the extension,
// as a single load, built by the bundle scene builder that the bundle names while the bundle's
// own assets are mounted; the bundle is unloaded once the scene is built. The load goes to the
// engine's scenes directly. A bundle may not take the name of a scene of the application.
class BundleSceneLoader {
public:
    static void LoadScene(const std::shared_ptr<const AssetBundle>& bundle);

    // "Assets/Scenes/BundleArcade.scene" gives "BundleArcade".
    static std::string SceneNameOf(std::string_view path);
};
