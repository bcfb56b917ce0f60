#pragma once

// The bundle container, a format of our own ("VELMORA-BUNDLE", version 1):
//
//   bytes 0..15   the magic "VELMORA-BUNDLE\x01\n"
//   4 bytes       the header's length N, unsigned, big-endian (at most 1 MiB)
//   N bytes       the header, a JSON object:
//                   {"name": "brixelscene",
//                    "scenes": [{"path": "Assets/Scenes/BundleArcade.scene", "builder": "BundleArcade"}],
//                    "assets": [{"path": "BundleArcade/Greeting.txt", "size": 27}, ...]}
//   the assets' bytes, one after the other in the header's order, and nothing after them.
//
// A scene names the registered bundle scene builder that builds it; its assets are read through
// engine::Resources while the bundle is loaded. The manifest is a bundle too: its asset
// "assetbundlemanifest" is {"bundles": {"<bundle name>": "<hash>", ...}}, the hash being the
// SHA-256 of the bundle's file in lower-case hex. A path that is absolute or holds ".." does not
// decode, nor does a name that is not a plain file name.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct BundleScene {
    std::string path;
    std::string builder;
};

class AssetBundle {
public:
    static constexpr std::string_view Magic = "VELMORA-BUNDLE\x01\n";
    static constexpr std::size_t LargestHeader = 1024 * 1024;

    // None, with the reason in *error, when the bytes are no bundle.
    static std::optional<AssetBundle> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Lower-case hex SHA-256 of the bytes.
    static std::string Hash(std::span<const std::uint8_t> bytes);
    // A bundle or cache name: letters, digits, '-', '_' and '.', not starting with '.'.
    static bool IsPlainName(std::string_view name);
    // Relative, without "..", not empty.
    static bool IsSafePath(std::string_view path);

    const std::string& Name() const { return _name; }
    const std::vector<BundleScene>& Scenes() const { return _scenes; }
    // Path to contents.
    const std::map<std::string, std::string>& Assets() const { return _assets; }
    const std::string* Asset(std::string_view path) const;
    // The scene paths, in the header's order.
    std::vector<std::string> GetAllScenePaths() const;

private:
    std::string _name;
    std::vector<BundleScene> _scenes;
    std::map<std::string, std::string> _assets;
};
