/*
 * Registers the first scene of a bundle with the engine and loads it at once. The assets are
 * mounted only around the build, and a bundle refused on the way is logged and unloaded. A set of
 * names kept per device tells scenes that came from bundles from the application's own.
 */
#include "client/bundles/BundleSceneLoader.h"

#include <filesystem>
#include <set>

#include "client/bundles/AssetBundle.h"
#include "client/bundles/BundleLoader.h"
#include "client/bundles/BundleSceneBuilders.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"

namespace {

// The scene names that bundles registered on this device.
struct BundleSceneNames {
    std::set<std::string, std::less<>> names;
};

}  // namespace

// Only the last extension goes: "a/b.v2.scene" gives "b.v2". An empty path gives an empty name,
// which LoadScene refuses.
std::string BundleSceneLoader::SceneNameOf(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

void BundleSceneLoader::LoadScene(const std::shared_ptr<const AssetBundle>& bundle) {
    if (!bundle) return;
    engine::Device& device = engine::Device::Current();
    if (bundle->Scenes().empty()) {
        device.Log().Error("BundleSceneLoader: the bundle " + bundle->Name() + " holds no scene");
        BundleLoader::Unload(*bundle);
        return;
    }
    const BundleScene& scene = bundle->Scenes().front();
    const std::string name = SceneNameOf(scene.path);
    const BundleSceneBuilders::Builder* builder = BundleSceneBuilders::Of(device).Find(scene.builder);
    auto& ours = engine::DeviceLocal<BundleSceneNames>::Get(device).names;
    std::string refusal;
    if (name.empty()) {
        refusal = "the scene path " + scene.path + " names no scene";
    } else if (!builder) {
        refusal = "no bundle scene builder " + scene.builder;
    } else if (device.Scenes().Has(name) && ours.find(name) == ours.end()) {
        refusal = "the scene " + name + " is the application's own";
    }
    if (!refusal.empty()) {
        device.Log().Error("BundleSceneLoader: " + refusal);
        BundleLoader::Unload(*bundle);
        return;
    }
    ours.insert(name);
    // The closure holds its own copy of the builder and a share of the bundle, so both last as
    // long as the registration, even after the caller lets go of the bundle.
    device.Scenes().Register(name, [build = *builder, bundle](engine::Device& target) {
        target.Resources().Mount(bundle->Name(), bundle->Assets());
        build(target);
        target.Resources().Unmount(bundle->Name());
    });
    // The scene bundle's assets are mounted again while the scene builds; until then it is out.
    BundleLoader::Unload(*bundle);
    device.Scenes().LoadScene(name);
}
