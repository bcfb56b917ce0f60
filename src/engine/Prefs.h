#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;

// Stored key-value preferences of a device: ints, floats and strings. A key holds one kind at a
// time; setting another kind replaces it, and a getter of the wrong kind returns its default.
//
// File: "prefs.json" in the device's data folder, readable by its owner only (mode 0600), as
//   {"format": 1,
//    "ints":    {"key": 1},
//    "floats":  {"key": 0.5},           non-finite values as "NaN", "Infinity", "-Infinity"
//    "strings": {"key": "text"},
//    "hexStrings": {"key": "ff00"}}     strings that are not UTF-8, hex-encoded
// Keys that are not UTF-8, or that start with "hex:", are written as "hex:" + their bytes in hex.
// Save writes a temporary file next to it and renames it over the old one, so a crash leaves
// either the old file or the new one. A file that cannot be read is logged, moved aside as
// "prefs.json.corrupt" and the prefs start empty.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    // An empty file path keeps the prefs in memory only.
    Prefs(std::filesystem::path file, Log& log);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file; false (and logged) when it could not, or when the prefs have no file.
    bool Save();
    const std::filesystem::path& File() const { return _file; }

    // Test seam: Save stops after writing the temporary file, just before the rename, as a crash
    // there would, and returns false.
    void SetInterruptBeforeRename(bool interrupt) { _interruptBeforeRename = interrupt; }

private:
    enum class Kind { Int, Float, String };
    struct Value {
        Kind kind;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    void Load();
    std::string Serialize() const;
    Value* Find(std::string_view key);
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    Log& _log;
    std::map<std::string, Value, std::less<>> _values;
    bool _interruptBeforeRename = false;
};

}  // namespace engine
