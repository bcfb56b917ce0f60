/*
 * Reads the manifest asset of a decoded bundle into a lookup from bundle name to hash. FromBundle
 * is all or nothing: one refused entry drops those gathered before it, so a returned manifest
 * holds only plain names and well-formed hashes.
 */
#include "client/bundles/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "client/bundles/AssetBundle.h"

// Uppercase digits are refused, so a hash has one spelling and can be compared as plain text.
bool AssetBundleManifest::IsHash(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::optional<AssetBundleManifest> AssetBundleManifest::FromBundle(const AssetBundle& bundle, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<AssetBundleManifest> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const std::string* text = bundle.Asset(AssetName);
    if (!text) return fail("the bundle holds no " + std::string(AssetName));
    // The false turns parse exceptions off: broken text gives a discarded value, which is no
    // object and so fails the next check.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_object()) {
        return fail("the manifest lists no bundles");
    }
    AssetBundleManifest manifest;
    for (const auto& [name, hash] : json["bundles"].items()) {
        if (!AssetBundle::IsPlainName(name)) return fail("bundle name refused: " + name);
        if (!hash.is_string() || !IsHash(hash.get<std::string>())) return fail("the hash of " + name + " is no hash");
        manifest._hashes.emplace(name, hash.get<std::string>());
    }
    return manifest;
}

std::optional<std::string> AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const {
    auto it = _hashes.find(bundleName);
    return it == _hashes.end() ? std::nullopt : std::optional<std::string>(it->second);
}
