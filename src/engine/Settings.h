#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

// A device's deployment settings (server host, pinned key, default ids, links...), from a JSON
// file. Keys are member names, nested members by dotted path ("rooms.region"); a key that holds a
// dot itself is found too. A getter returns its default when the key is missing or of another type.
// Nothing secret is built into the code: it all comes from here.
class Settings {
public:
    explicit Settings(Log& log) : _log(log) {}

    // Replaces the settings with the file's; false (logged, settings left empty) when the file is
    // missing or not a JSON object.
    bool LoadFile(const std::filesystem::path& file);
    // Replaces the settings; false (logged) when text is not a JSON object.
    bool LoadText(std::string_view text);
    // Sets one value, creating the objects of a dotted path.
    void Set(std::string_view key, nlohmann::json value);

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Null when missing.
    const nlohmann::json* Find(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    std::int64_t GetInt(std::string_view key, std::int64_t defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0.0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    const nlohmann::json& Root() const { return _root; }

private:
    bool Parse(std::string_view text);

    Log& _log;
    nlohmann::json _root = nlohmann::json::object();
};

}  // namespace engine
