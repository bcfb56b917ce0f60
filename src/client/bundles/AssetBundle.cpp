/*
 * Checks and unpacks a bundle held in memory. Decode reads the magic, the header length and the
 * JSON header, then cuts the remaining bytes into assets by the sizes the header lists. Names and
 * paths pass IsPlainName and IsSafePath before they are stored. The first failed check ends the
 * decoding with a reason, so a caller never gets a half-filled bundle. Contents are copied, and
 * the input bytes may go away afterwards.
 */
#include "client/bundles/AssetBundle.h"

#include <openssl/evp.h>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

std::optional<AssetBundle> Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

bool AssetBundle::IsPlainName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and with no separators among the allowed
    // characters a name stays a single path component. Dots further in are fine, as in "a..b".
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return false;
    }
    return true;
}

bool AssetBundle::IsSafePath(std::string_view path) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused everywhere to give a path one meaning. An embedded null would cut the path short in
    // C interfaces.
    if (path.empty() || path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return false;
    }
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return false;
    for (const auto& part : relative) {
        // Compares whole components: "a..b/c" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return false;
    }
    return true;
}

std::string AssetBundle::Hash(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest gives an empty string instead of the 64 digits of a SHA-256.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so a byte of 0xAF becomes "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

std::optional<AssetBundle> AssetBundle::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    const std::size_t prefix = Magic.size() + 4;
    // The length is checked first: it keeps the magic and length reads inside the buffer and the
    // subtraction from bytes.size() below from wrapping.
    if (bytes.size() < prefix || std::string_view(reinterpret_cast<const char*>(bytes.data()), Magic.size()) != Magic) {
        return Fail(error, "not a bundle");
    }
    // Put together byte by byte, so the result does not depend on the machine's byte order: 00 00
    // 01 2C gives 300.
    const std::size_t headerSize = (std::size_t(bytes[Magic.size()]) << 24) |
                                   (std::size_t(bytes[Magic.size() + 1]) << 16) |
                                   (std::size_t(bytes[Magic.size() + 2]) << 8) | std::size_t(bytes[Magic.size() + 3]);
    if (headerSize > LargestHeader || headerSize > bytes.size() - prefix) return Fail(error, "the header is cut short");
    const std::string headerText(reinterpret_cast<const char*>(bytes.data() + prefix), headerSize);
    // With exceptions switched off, broken JSON yields a discarded value, which is_object() turns
    // down. Keys are tested with contains() before each read because operator[] on a constant
    // object requires the key to exist.
    const nlohmann::json header = nlohmann::json::parse(headerText, nullptr, false);
    if (!header.is_object() || !header.contains("name") || !header["name"].is_string()) {
        return Fail(error, "the header is not a bundle header");
    }
    AssetBundle bundle;
    bundle._name = header["name"].get<std::string>();
    if (!IsPlainName(bundle._name)) return Fail(error, "the bundle's name is not a plain name");

    if (header.contains("scenes")) {
        if (!header["scenes"].is_array()) return Fail(error, "the scenes are not a list");
        for (const auto& scene : header["scenes"]) {
            if (!scene.is_object() || !scene.contains("path") || !scene["path"].is_string() ||
                !scene.contains("builder") || !scene["builder"].is_string()) {
                return Fail(error, "a scene without its path or builder");
            }
            BundleScene entry{scene["path"].get<std::string>(), scene["builder"].get<std::string>()};
            if (!IsSafePath(entry.path)) return Fail(error, "scene path refused: " + entry.path);
            bundle._scenes.push_back(std::move(entry));
        }
    }

    // Assets start right behind the header: 20 bytes of prefix and a 300-byte header put the first
    // at 320, and if it has 27 bytes the next begins at 347.
    std::size_t offset = prefix + headerSize;
    if (header.contains("assets")) {
        if (!header["assets"].is_array()) return Fail(error, "the assets are not a list");
        for (const auto& asset : header["assets"]) {
            // Only unsigned whole numbers count as a size, so negative or fractional ones are
            // refused before the conversion.
            if (!asset.is_object() || !asset.contains("path") || !asset["path"].is_string() ||
                !asset.contains("size") || !asset["size"].is_number_unsigned()) {
                return Fail(error, "an asset without its path or size");
            }
            const std::string path = asset["path"].get<std::string>();
            const std::uint64_t size = asset["size"].get<std::uint64_t>();
            if (!IsSafePath(path)) return Fail(error, "asset path refused: " + path);
            // Compared with what is left rather than by adding to offset, since a huge size could
            // overflow the sum. Offset never passes the end, so the subtraction cannot wrap.
            if (size > bytes.size() - offset) return Fail(error, "the asset " + path + " is cut short");
            // Checked explicitly because emplace would silently keep the first asset and drop the
            // second.
            if (bundle._assets.count(path) != 0) return Fail(error, "the asset " + path + " comes twice");
            bundle._assets.emplace(path, std::string(reinterpret_cast<const char*>(bytes.data() + offset), size));
            offset += size;
        }
    }
    if (offset != bytes.size()) return Fail(error, "bytes after the last asset");
    return bundle;
}

// The pointer refers to the bundle's own copy and is valid only while the bundle lives; an unknown
// path gives null.
const std::string* AssetBundle::Asset(std::string_view path) const {
    auto it = _assets.find(std::string(path));
    return it == _assets.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const BundleScene& scene : _scenes) paths.push_back(scene.path);
    return paths;
}
