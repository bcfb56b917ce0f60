/*
 * Finds and reads resources, first among the assets of mounted bundles, then among the files under
 * the root folder. LoadText and LoadBytes ask Mounted and fall back to Resolve and ReadFile;
 * LoadXml builds on LoadText. Resolve itself looks only at the folder, so an asset that exists
 * just in a mount has contents but no file path. Path checks happen once for a bundle's assets,
 * when they are mounted, and on each Resolve for the folder.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {

bool IsTextExtension(const std::string& extension) {
    const auto& list = Resources::TextExtensions();
    return std::find(list.begin(), list.end(), extension) != list.end();
}

// Position in the preference list, lower being better: ".txt" gives 0 and ".json" 1. An extension
// that is not in the list gets the list's size, so it ranks behind every text extension.
std::size_t TextRank(const std::string& extension) {
    const auto& list = Resources::TextExtensions();
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), extension) - list.begin());
}

}  // namespace

const std::vector<std::string>& Resources::TextExtensions() {
    static const std::vector<std::string> list = {".txt",  ".json", ".xml",  ".csv", ".bytes",
                                                  ".html", ".htm",  ".yaml", ".yml", ".fnt"};
    return list;
}

Resources::Resources(std::filesystem::path root, Log& log) : _root(std::move(root)), _log(log) {}

bool Resources::Safe(std::string_view path) const {
    std::filesystem::path relative(path);
    bool safe = !path.empty() && path.find('\0') == std::string_view::npos && !relative.is_absolute() &&
                !relative.has_root_name() && !relative.has_root_directory();
    // A ".." part is refused wherever it stands, even in "a/../b", which would stay under the
    // root.
    for (const auto& part : relative) {
        if (part == "..") safe = false;
    }
    if (!safe) _log.Error("Resource path refused: \"" + std::string(path) + "\"");
    return safe;
}

void Resources::Mount(const std::string& bundle, const std::map<std::string, std::string>& assets) {
    Mounting mounting;
    // The counter only grows, so a higher order means a newer mount. Mounting a name again takes a
    // new order too, which makes that bundle the newest.
    mounting.order = ++_mountCount;
    for (const auto& [path, contents] : assets) {
        if (Safe(path)) mounting.assets.emplace(path, contents);
    }
    _mounts.insert_or_assign(bundle, std::move(mounting));
}

void Resources::Unmount(std::string_view bundle) {
    // Erasing through the iterator lets the string_view be used as it is, without building a
    // std::string key.
    if (auto it = _mounts.find(bundle); it != _mounts.end()) _mounts.erase(it);
}

// The returned pointer refers into _mounts and holds only until that bundle is unmounted or
// replaced; the loaders copy from it at once.
const std::string* Resources::Mounted(std::string_view path, bool textOnly) const {
    const std::string* found = nullptr;
    std::uint64_t foundOrder = 0;
    for (const auto& [name, mounting] : _mounts) {
        // The map is sorted by bundle name, not by age, so every mount has to be considered; one
        // older than the current match cannot win and is skipped.
        if (found && mounting.order < foundOrder) continue;
        for (const auto& [assetPath, contents] : mounting.assets) {
            const std::filesystem::path asset(assetPath);
            const std::string extension = asset.extension().string();
            const bool exact = assetPath == path;
            // Compares the asset path without its extension: "ui/a.json" has 9 characters, less 5
            // for ".json" leaves "ui/a".
            const bool byStem = !exact && !extension.empty() &&
                                std::string_view(assetPath).substr(0, assetPath.size() - extension.size()) == path;
            if (!exact && !byStem) continue;
            if (textOnly && !IsTextExtension(extension)) continue;
            found = &contents;
            foundOrder = mounting.order;
            // Assets are walked in sorted path order and the first match in a bundle is taken; an
            // exact path sorts before the same path plus an extension.
            break;
        }
    }
    return found;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, bool textOnly) const {
    std::filesystem::path relative(path);
    if (!Safe(path)) return std::nullopt;

    std::error_code ec;
    std::filesystem::path exact = _root / relative;
    // An exact file with a non-text extension does not end a text lookup; the search by stem below
    // still runs.
    if (std::filesystem::is_regular_file(exact, ec) && (!textOnly || IsTextExtension(exact.extension().string()))) {
        return exact;
    }

    std::filesystem::path folder = exact.parent_path();
    // The whole last part of the path serves as the stem, so a missing "4.txt" can still match
    // "4.txt.json" but not "4.json".
    std::string stem = relative.filename().string();
    if (stem.empty() || !std::filesystem::is_directory(folder, ec)) return std::nullopt;

    std::optional<std::filesystem::path> best;
    auto better = [&](const std::filesystem::path& candidate) {
        if (!best) return true;
        std::string a = candidate.extension().string();
        std::string b = best->extension().string();
        std::size_t ra = TextRank(a);
        std::size_t rb = TextRank(b);
        // With 4.json and 4.png present, "4" gives 4.json (rank 1 against 10). Equal ranks, such
        // as two image types, fall back to the file name, so the result does not depend on the
        // order in which the directory is listed.
        return ra != rb ? ra < rb : candidate.filename() < best->filename();
    };
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto& file = entry.path();
        if (file.stem() != stem || !file.has_extension()) continue;
        if (!entry.is_regular_file(ec)) continue;
        if (textOnly && !IsTextExtension(file.extension().string())) continue;
        if (better(file)) best = file;
    }
    return best;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        _log.Error("Resource " + file.string() + " cannot be read");
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // Mounted only compares strings and opens nothing, so a refused path simply fails to match
    // here and is logged by Resolve.
    if (!_mounts.empty()) {
        if (const std::string* asset = Mounted(path, true)) return *asset;
    }
    auto file = Resolve(path, true);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
    if (!_mounts.empty()) {
        if (const std::string* asset = Mounted(path, false))
            return std::vector<std::uint8_t>(asset->begin(), asset->end());
    }
    auto file = Resolve(path, false);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::unique_ptr<pugi::xml_document> Resources::LoadXml(std::string_view path) const {
    auto text = LoadText(path);
    if (!text) return nullptr;
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer parses its own copy, so the document stays usable after text is gone.
    pugi::xml_parse_result result = doc->load_buffer(text->data(), text->size());
    if (!result) {
        _log.Error("Resource \"" + std::string(path) + "\" is not valid XML: " + result.description());
        return nullptr;
    }
    return doc;
}

}  // namespace engine
