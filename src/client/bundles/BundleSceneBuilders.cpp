/*
 * Reaches the builder registry of one device through the engine's DeviceLocal.
 */
#include "client/bundles/BundleSceneBuilders.h"

#include "engine/DeviceLocal.h"

BundleSceneBuilders& BundleSceneBuilders::Of(engine::Device& device) {
    return engine::DeviceLocal<BundleSceneBuilders>::Get(device);
}
