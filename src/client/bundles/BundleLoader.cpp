/*
 * Downloads bundles, checks them against the manifest and mounts their assets. DownloadNetManifest
 * has to succeed first, since DownloadAndCache takes the expected hash from RootNetManifest.
 * DownloadBundle and DownloadSceneBundle only build the address and name for DownloadAndCache,
 * which picks the cache or the network and hands the bytes to Load. Load is the one place that
 * mounts, writes the cache and counts.
 */
#include "client/bundles/BundleLoader.h"

#include <utility>

#include "client/bundles/BundleCache.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/web/RequestOperation.h"

namespace {

engine::Log& LogOf() { return engine::Device::Current().Log(); }

// The request's error text: the transfer's reason or the HTTP status.
std::string ErrorOf(const engine::web::Response& response) {
    if (response.Failed()) return response.error;
    return "HTTP " + std::to_string(response.status);
}

bool Ok(const engine::web::Response& response) {
    return !response.Failed() && response.status >= 200 && response.status < 300;
}

}  // namespace

// The suffix is appended with no separator, so a slash between them has to be the end of
// serverUrl.
engine::Task BundleLoader::InitAsync(std::string serverUrl) {
    engine::Task manifest = DownloadNetManifest(serverUrl + ManifestSuffix);
    co_await manifest;
}

engine::Task BundleLoader::DownloadNetManifest(std::string bundleURL) {
    engine::web::RequestOperation request = engine::web::Get(bundleURL);
    const engine::web::Response response = co_await request;
    if (!Ok(response)) {
        LogOf().Error("BundleLoader: the manifest did not load: " + ErrorOf(response));
        co_return;
    }
    // Both steps write their reason here, so the log tells whether decoding the bundle or reading
    // its manifest failed.
    std::string error;
    std::optional<AssetBundle> bundle = AssetBundle::Decode(response.Bytes(), &error);
    std::optional<AssetBundleManifest> manifest =
        bundle ? AssetBundleManifest::FromBundle(*bundle, &error) : std::nullopt;
    if (!manifest) {
        LogOf().Error("BundleLoader: the manifest does not decode: " + error);
        co_return;
    }
    // Assigned only after both steps succeed, so a failed reload keeps the earlier manifest.
    RootNetManifest = std::move(manifest);
}

engine::Task BundleLoader::DownloadBundle(std::string serverUrl, std::string bundleName, Callback callback) {
    engine::Task download = DownloadAndCache(serverUrl + bundleName, bundleName, std::move(callback));
    co_await download;
}

// The suffix goes into the name as well as the address: "arcade" is looked up in the manifest,
// cached and mounted as "arcadescene".
engine::Task BundleLoader::DownloadSceneBundle(std::string serverUrl, std::string bundleName, Callback callback) {
    engine::Task download =
        DownloadAndCache(serverUrl + bundleName + SceneSuffix, bundleName + SceneSuffix, std::move(callback));
    co_await download;
}

// Each refusal or failed download falls through to the callback with a null result, so a caller
// learns of it there and not only in the log. The strings are taken by value because the coroutine
// may outlive the caller's own while it waits.
engine::Task BundleLoader::DownloadAndCache(std::string bundleURL, std::string bundleName, Callback callback) {
    Result result;
    // A copy taken before the download, so a manifest replaced meanwhile does not change the hash
    // these bytes are checked against.
    const std::optional<std::string> hash =
        RootNetManifest ? RootNetManifest->GetAssetBundleHash(bundleName) : std::nullopt;
    if (!hash) {
        LogOf().Error(RootNetManifest ? "BundleLoader: the manifest names no bundle " + bundleName
                                      : "BundleLoader: no manifest for the bundle " + bundleName);
    } else if (!AssetBundle::IsPlainName(bundleName)) {
        LogOf().Error("BundleLoader: bundle name refused: " + bundleName);
    } else {
        const BundleCache cache = BundleCache::Of(engine::Device::Current());
        std::optional<std::vector<std::uint8_t>> cached = cache.Read(bundleName, *hash);
        // A cached file is hashed again before use. A damaged one counts as a miss and is
        // downloaded anew.
        if (cached && AssetBundle::Hash(*cached) == *hash) {
            result = Load(bundleURL, bundleName, *hash, std::move(*cached), true);
        } else {
            engine::web::RequestOperation request = engine::web::Get(bundleURL);
            const engine::web::Response response = co_await request;
            if (!Ok(response)) {
                LogOf().Error("BundleLoader: " + bundleName + " did not download: " + ErrorOf(response));
            } else {
                const std::span<const std::uint8_t> bytes = response.Bytes();
                result =
                    Load(bundleURL, bundleName, *hash, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
            }
        }
    }
    if (callback) callback(result);
}

// All checks come before the cache, the counters and the mounted resources are touched, so a
// refused bundle changes none of them. Cached bytes skip the hash check because DownloadAndCache
// has just made it.
BundleLoader::Result BundleLoader::Load(const std::string&, const std::string& bundleName, const std::string& hash,
                                        std::vector<std::uint8_t> bytes, bool fromCache) {
    engine::Device& device = engine::Device::Current();
    if (!fromCache && AssetBundle::Hash(bytes) != hash) {
        device.Log().Error("BundleLoader: " + bundleName + " refused: its hash is not the manifest's");
        return nullptr;
    }
    std::string error;
    std::optional<AssetBundle> bundle = AssetBundle::Decode(bytes, &error);
    if (!bundle) {
        device.Log().Error("BundleLoader: " + bundleName + " does not decode: " + error);
        return nullptr;
    }
    // Assets are mounted under bundleName but Unload unmounts by the bundle's own name, so the two
    // have to be equal.
    if (bundle->Name() != bundleName) {
        device.Log().Error("BundleLoader: " + bundleName + " refused: the bundle is " + bundle->Name());
        return nullptr;
    }
    const BundleCache cache = BundleCache::Of(device);
    if (!fromCache) cache.Write(bundleName, hash, bytes);
    // Runs for cached loads too, which clears versions left from earlier manifests.
    cache.KeepOnly(bundleName, hash);
    (fromCache ? _cacheLoads : _networkLoads) += 1;
    auto loaded = std::make_shared<const AssetBundle>(std::move(*bundle));
    device.Resources().Mount(bundleName, loaded->Assets());
    return loaded;
}

void BundleLoader::Unload(const AssetBundle& bundle) { engine::Device::Current().Resources().Unmount(bundle.Name()); }
