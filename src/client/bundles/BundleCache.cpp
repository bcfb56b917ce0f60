/*
 * Keeps bundle bytes on disk, one folder per name and one file per hash. Read, Write and KeepOnly
 * get their path from FileOf, which refuses bad names and hashes; Versions has no hash to pass and
 * checks the name itself. The bytes are not compared with the hash here, so that is left to the
 * caller.
 */
#include "client/bundles/BundleCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "client/bundles/AssetBundle.h"
#include "client/bundles/AssetBundleManifest.h"
#include "engine/Device.h"
#include "engine/Log.h"

namespace {

constexpr const char* kExtension = ".bundle";

}  // namespace

// Without a data folder the path stays empty, which FileOf and Versions take as no cache.
// Appending to an empty path would instead give a relative folder in the working directory.
BundleCache BundleCache::Of(engine::Device& device) {
    return BundleCache(device.DataDir().empty() ? std::filesystem::path() : device.DataDir() / "BundleCache",
                       device.Log());
}

std::optional<std::filesystem::path> BundleCache::FileOf(std::string_view name, std::string_view hash) const {
    if (_folder.empty()) return std::nullopt;
    if (!AssetBundle::IsPlainName(name) || !AssetBundleManifest::IsHash(hash)) {
        _log.Error("BundleCache: refused the name \"" + std::string(name) + "\" or its hash");
        return std::nullopt;
    }
    return _folder / std::string(name) / (std::string(hash) + kExtension);
}

std::optional<std::vector<std::uint8_t>> BundleCache::Read(std::string_view name, std::string_view hash) const {
    const auto file = FileOf(name, hash);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool BundleCache::Write(std::string_view name, std::string_view hash, const std::vector<std::uint8_t>& bytes) const {
    const auto file = FileOf(name, hash);
    if (!file) return false;
    std::error_code ec;
    // The error is not read here: if the folder could not be made, opening the temporary file
    // fails and the check after the flush reports it.
    std::filesystem::create_directories(file->parent_path(), ec);
    // The temporary file lies beside its target, so the rename stays within one folder. Its
    // extension is .tmp, so Versions skips a leftover one and KeepOnly removes it.
    std::filesystem::path temporary = *file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out first, so that a write that fails late, as on a full disk,
        // shows in the stream's state.
        out.flush();
        if (!out) {
            _log.Error("BundleCache: cannot write " + temporary.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, *file, ec);
    if (ec) {
        _log.Error("BundleCache: cannot keep " + file->string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

void BundleCache::KeepOnly(std::string_view name, std::string_view hash) const {
    const auto keep = FileOf(name, hash);
    if (!keep) return;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(keep->parent_path(), ec)) {
        if (entry.path() != *keep) std::filesystem::remove(entry.path(), ec);
    }
}

std::vector<std::string> BundleCache::Versions(std::string_view name) const {
    std::vector<std::string> hashes;
    if (_folder.empty() || !AssetBundle::IsPlainName(name)) return hashes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / std::string(name), ec)) {
        if (entry.path().extension() == kExtension) hashes.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified, hence the sort.
    std::sort(hashes.begin(), hashes.end());
    return hashes;
}
