#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

class Log;

// Read-only resources under a root folder (the assets), by path without extension:
// "PlopwoodLevels/4" finds PlopwoodLevels/4.txt, 4.json, 4.png... A path with its extension also
// works. A missing resource is an empty result; paths that would leave the root (absolute ones,
// "..") are refused with an error in the log. JSON resources are read by engine/ResourceJson.h.
class Resources {
public:
    // Extensions of text resources, in the order they are preferred.
    static const std::vector<std::string>& TextExtensions();

    Resources(std::filesystem::path root, Log& log);

    // A loaded bundle's assets, path (with its extension) to contents. While mounted they are
    // found before the folder's files, by the same paths; a later mount of the same name replaces
    // it. Paths that would leave the root are not mounted.
    void Mount(const std::string& bundle, const std::map<std::string, std::string>& assets);
    void Unmount(std::string_view bundle);
    bool IsMounted(std::string_view bundle) const { return _mounts.find(bundle) != _mounts.end(); }

    std::optional<std::string> LoadText(std::string_view path) const;
    // Any extension (images are decoded elsewhere from these bytes).
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
    // Null (and logged) when the text is not valid XML.
    std::unique_ptr<pugi::xml_document> LoadXml(std::string_view path) const;

    // The file a path names: a text file when textOnly, else a file of any extension.
    std::optional<std::filesystem::path> Resolve(std::string_view path, bool textOnly) const;
    bool Exists(std::string_view path) const { return Resolve(path, false).has_value(); }
    const std::filesystem::path& Root() const { return _root; }
    // Where readers of a resource's contents report them broken.
    Log& Logger() const { return _log; }

private:
    std::optional<std::string> ReadFile(const std::filesystem::path& file) const;
    // The newest mount's asset at that path, or with that path plus an extension.
    const std::string* Mounted(std::string_view path, bool textOnly) const;
    bool Safe(std::string_view path) const;

    struct Mounting {
        std::uint64_t order = 0;
        std::map<std::string, std::string> assets;
    };

    std::filesystem::path _root;
    Log& _log;
    std::map<std::string, Mounting, std::less<>> _mounts;
    std::uint64_t _mountCount = 0;
};

}  // namespace engine
