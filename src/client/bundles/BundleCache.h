#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Device;
class Log;
}  // namespace engine

// The device's bundle cache: <data folder>/BundleCache/<bundle name>/<hash>.bundle. Names and
// hashes are checked before they become paths (AssetBundle::IsPlainName, a 64-digit hash). A
// device without a data folder caches nothing.
class BundleCache {
public:
    BundleCache(std::filesystem::path folder, engine::Log& log) : _folder(std::move(folder)), _log(log) {}
    static BundleCache Of(engine::Device& device);

    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::string_view hash) const;
    // A temporary file renamed over the version, so a reader never sees half a bundle.
    bool Write(std::string_view name, std::string_view hash, const std::vector<std::uint8_t>& bytes) const;
    // Removes every other version of that name.
    void KeepOnly(std::string_view name, std::string_view hash) const;
    // The hashes kept for that name, sorted.
    std::vector<std::string> Versions(std::string_view name) const;

private:
    std::optional<std::filesystem::path> FileOf(std::string_view name, std::string_view hash) const;

    std::filesystem::path _folder;
    engine::Log& _log;
};
