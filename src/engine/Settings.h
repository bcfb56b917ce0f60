#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;

// A device's deployment settings (server host, pinned key, default ids, links...), from a JSON
// file. Keys are member names, nested members by dotted path ("rooms.region"); a key that holds a
// dot itself is found too. A getter returns its default when the key is missing or of another type.
// Nothing secret is built into the code: it all comes from here.
class Settings {
public:
    explicit Settings(Log& log);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Replaces the settings with the file's; false (logged, settings left empty) when the file is
    // missing or not a JSON object.
    bool LoadFile(const std::filesystem::path& file);
    // Replaces the settings; false (logged) when text is not a JSON object.
    bool LoadText(std::string_view text);

    // Set one value, creating the objects of a dotted path.
    void Set(std::string_view key, std::string_view value);
    void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, const std::string& value) { Set(key, std::string_view(value)); }
    void Set(std::string_view key, std::int64_t value);
    void Set(std::string_view key, int value) { Set(key, static_cast<std::int64_t>(value)); }
    void Set(std::string_view key, double value);
    void Set(std::string_view key, bool value);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

private:
    // The parsed document; its JSON model stays in the .cpp.
    struct Tree;

    bool Parse(std::string_view text);

    Log& _log;
    std::unique_ptr<Tree> _tree;
};

}  // namespace engine
