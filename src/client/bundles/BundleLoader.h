#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/bundles/AssetBundle.h"
#include "client/bundles/AssetBundleManifest.h"
#include "engine/Task.h"

// Loads the bundle manifest, and on request a bundle, keeping one cached version of each bundle:
// the one the manifest's hash names. A loaded bundle's assets are mounted in the device's
// resources under the bundle's name until it is unloaded or loaded again.
//
// A bundle that fails to download, does not decode or whose hash is not the manifest's loads
// nothing, leaves the cache as it was and is logged; so is one asked for without a manifest.
class BundleLoader {
public:
    using Result = std::shared_ptr<const AssetBundle>;
    using Callback = std::function<void(Result)>;

    static constexpr const char* ManifestSuffix = "Android";
    static constexpr const char* SceneSuffix = "scene";

    // None until loaded.
    std::optional<AssetBundleManifest> RootNetManifest;

    engine::Task InitAsync(std::string serverUrl);
    engine::Task DownloadNetManifest(std::string bundleURL);
    engine::Task DownloadBundle(std::string serverUrl, std::string bundleName, Callback callback = nullptr);
    engine::Task DownloadSceneBundle(std::string serverUrl, std::string bundleName, Callback callback = nullptr);
    engine::Task DownloadAndCache(std::string bundleURL, std::string bundleName, Callback callback = nullptr);

    // Takes the bundle's assets out of the device's resources.
    static void Unload(const AssetBundle& bundle);

    // Loaded from the cache and from the network since the loader was made.
    int CacheLoads() const { return _cacheLoads; }
    int NetworkLoads() const { return _networkLoads; }

private:
    Result Load(const std::string& bundleURL, const std::string& bundleName, const std::string& hash,
                std::vector<std::uint8_t> bytes, bool fromCache);

    int _cacheLoads = 0;
    int _networkLoads = 0;
};
