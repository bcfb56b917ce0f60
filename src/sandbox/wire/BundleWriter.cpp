/*
 * Builds bundle files in memory as a single byte string and hashes them. A finished file goes
 * through BundleHash, the name and hash pairs go to WriteManifest, and that passes its JSON back
 * through WriteBundle, so the manifest shares the container layout of the bundles it lists.
 */
#include "sandbox/wire/BundleWriter.h"

#include <nlohmann/json.hpp>

#include "engine/Hex.h"
#include "sandbox/Secrets.h"

namespace sandbox::wire {

namespace {

// Sixteen bytes in the file: the array also holds a terminating zero, which WriteBundle takes off
// with sizeof - 1.
constexpr char kMagic[] = "VELMORA-BUNDLE\x01\n";

}  // namespace

std::string WriteBundle(const BundleContents& contents) {
    nlohmann::ordered_json header;
    header["name"] = contents.name;
    header["scenes"] = nlohmann::ordered_json::array();
    for (const auto& [path, builder] : contents.scenes) {
        header["scenes"].push_back({{"path", path}, {"builder", builder}});
    }
    header["assets"] = nlohmann::ordered_json::array();
    for (const auto& [path, data] : contents.assets) {
        // Sizes are stored without offsets. With assets of 10 and 5 bytes the second starts 10
        // bytes after the header ends, so this loop and the one appending contents must keep the
        // same order.
        header["assets"].push_back({{"path", path}, {"size", data.size()}});
    }
    const std::string text = header.dump();
    std::string file(kMagic, sizeof(kMagic) - 1);
    const auto size = static_cast<std::uint32_t>(text.size());
    // Most significant byte first on any host: a 300-byte header is written as 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8) {
        file += static_cast<char>((size >> shift) & 0xFF);
    }
    file += text;
    for (const auto& asset : contents.assets) {
        file += asset.second;
    }
    return file;
}

std::string WriteManifest(const std::vector<std::pair<std::string, std::string>>& hashes) {
    nlohmann::ordered_json bundles = nlohmann::ordered_json::object();
    for (const auto& [name, hash] : hashes) {
        // A name given twice keeps one entry, with the later hash.
        bundles[name] = hash;
    }
    nlohmann::ordered_json manifest;
    manifest["bundles"] = std::move(bundles);
    return WriteBundle({"Android", {}, {{"assetbundlemanifest", manifest.dump()}}});
}

std::string BundleHash(const std::string& file) {
    const Blob digest = secrets::Digest(file);
    return engine::Hex::Encode(std::span<const std::uint8_t>(digest.data(), digest.size()), engine::Hex::Case::Lower);
}

}  // namespace sandbox::wire
