#pragma once

// The peer's own writer of the client's bundle container (the format is the client's,
// client/bundles/AssetBundle.h): the magic, the header's length, the JSON header, the assets.

#include <string>
#include <utility>
#include <vector>

namespace sandbox::wire {

struct BundleContents {
    std::string name;
    // Scene path and the bundle scene builder that builds it.
    std::vector<std::pair<std::string, std::string>> scenes;
    // Path and contents, in this order in the file.
    std::vector<std::pair<std::string, std::string>> assets;
};

std::string WriteBundle(const BundleContents& contents);

// The manifest bundle "Android": {"bundles": {name: hash}} as its "assetbundlemanifest" asset.
std::string WriteManifest(const std::vector<std::pair<std::string, std::string>>& hashes);

// Lower-case hex SHA-256, the manifest's hash of a bundle file.
std::string BundleHash(const std::string& file);

}  // namespace sandbox::wire
