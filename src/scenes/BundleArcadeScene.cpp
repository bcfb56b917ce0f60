/*
 * Lays out one screen with two resource texts and registers its builder by name, so that a bundle
 * can ask for the scene.
 */
#include "scenes/BundleArcadeScene.h"

#include <string>

#include "client/bundles/BundleSceneBuilders.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

void BuildBundleArcade(engine::Device& device) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    engine::GameObject& root = ui.Screen("BundleArcade");
    // A text that cannot be loaded becomes an empty string, so the scene still builds, with a
    // blank label in its place.
    const std::string title = device.Resources().LoadText("BundleArcade/Title").value_or("");
    const std::string greeting = device.Resources().LoadText("BundleArcade/Greeting").value_or("");
    ui.Label("Title", root, {0.0f, 300.0f}, {800.0f, 80.0f}, title);
    ui.Label("Greeting", root, {0.0f, 100.0f}, {900.0f, 200.0f}, greeting);
}

void RegisterBundleScenes(engine::Device& device) {
    BundleSceneBuilders::Of(device).Register(kBundleArcadeBuilder, BuildBundleArcade);
}

}  // namespace scenes
