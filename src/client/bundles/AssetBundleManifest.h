#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

class AssetBundle;

// The bundles' hashes by bundle name, as the manifest bundle's "assetbundlemanifest" asset
// carries them (the format is described in AssetBundle.h).
class AssetBundleManifest {
public:
    static constexpr std::string_view AssetName = "assetbundlemanifest";

    // None, with the reason in *error, when the bundle holds no readable manifest. A name that is
    // not a plain name or a hash that is not 64 hex digits makes the whole manifest unreadable.
    static std::optional<AssetBundleManifest> FromBundle(const AssetBundle& bundle, std::string* error = nullptr);

    std::optional<std::string> GetAssetBundleHash(std::string_view bundleName) const;
    const std::map<std::string, std::string, std::less<>>& Hashes() const { return _hashes; }

    static bool IsHash(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> _hashes;
};
