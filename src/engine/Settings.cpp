/*
 * Keeps settings as one JSON tree and reads typed values out of it by dotted key. Loading replaces
 * the whole tree through Parse, while Set changes single values in place. The getters all go
 * through Tree::Find and check the JSON type before converting, so a value of the wrong type gives
 * the default instead of an exception. The root is an object at all times, which Find and Set rely
 * on.
 */
#include "engine/Settings.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace engine {

struct Settings::Tree {
    nlohmann::json root = nlohmann::json::object();

    // Null when missing.
    const nlohmann::json* Find(std::string_view key) const {
        std::string whole(key);
        // The key is first tried whole at the top level, so a member literally named
        // "rooms.region" wins over region inside rooms.
        if (auto it = root.find(whole); it != root.end()) return &*it;
        const nlohmann::json* node = &root;
        std::size_t start = 0;
        // Each round looks up one part: "rooms.region" finds rooms, then region. If rooms held 3
        // instead of an object, the loop would end and the key would count as missing.
        while (node->is_object()) {
            std::size_t dot = key.find('.', start);
            std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            if (dot == std::string_view::npos) return &*it;
            node = &*it;
            start = dot + 1;
        }
        return nullptr;
    }

    void Set(std::string_view key, nlohmann::json value) {
        nlohmann::json* node = &root;
        std::size_t start = 0;
        while (true) {
            std::size_t dot = key.find('.', start);
            std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            if (dot == std::string_view::npos) {
                (*node)[part] = std::move(value);
                return;
            }
            nlohmann::json& next = (*node)[part];
            // A missing member was just created as null by operator[], and it becomes an object
            // here. An existing plain value is replaced too: setting "a.b" when a is 3 drops the
            // 3.
            if (!next.is_object()) next = nlohmann::json::object();
            node = &next;
            start = dot + 1;
        }
    }
};

Settings::Settings(Log& log) : _log(log), _tree(std::make_unique<Tree>()) {}

// Defined here because unique_ptr needs the complete Tree to delete it.
Settings::~Settings() = default;

bool Settings::LoadFile(const std::filesystem::path& file) {
    // Cleared before opening, so an unreadable file does not leave the previous settings behind.
    _tree->root = nlohmann::json::object();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        _log.Error("Settings file " + file.string() + " cannot be read");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!Parse(buffer.str())) {
        _log.Error("Settings file " + file.string() + " is not a JSON object");
        return false;
    }
    return true;
}

bool Settings::LoadText(std::string_view text) {
    if (Parse(text)) return true;
    _log.Error("Settings are not a JSON object");
    return false;
}

bool Settings::Parse(std::string_view text) {
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // A failed parse empties the settings as well, for LoadText just as for LoadFile.
        _tree->root = nlohmann::json::object();
        return false;
    }
    _tree->root = std::move(parsed);
    return true;
}

void Settings::Set(std::string_view key, std::string_view value) { _tree->Set(key, std::string(value)); }
void Settings::Set(std::string_view key, std::int64_t value) { _tree->Set(key, value); }
void Settings::Set(std::string_view key, double value) { _tree->Set(key, value); }
void Settings::Set(std::string_view key, bool value) { _tree->Set(key, value); }

// A member holding JSON null counts as present here, though every getter returns its default for
// it.
bool Settings::Has(std::string_view key) const { return _tree->Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* v = _tree->Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

std::int64_t Settings::GetInt(std::string_view key, std::int64_t defaultValue) const {
    const nlohmann::json* v = _tree->Find(key);
    // Only JSON integers pass: 3.0 is a floating-point number and gives the default.
    if (!v || !v->is_number_integer()) return defaultValue;
    // Non-negative numbers are parsed as unsigned. 5 passes, but 9223372036854775808 is one above
    // INT64_MAX and would turn negative in the conversion.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return defaultValue;
    return v->get<std::int64_t>();
}

double Settings::GetDouble(std::string_view key, double defaultValue) const {
    const nlohmann::json* v = _tree->Find(key);
    // Integers are accepted too, so 3 reads as 3.0.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* v = _tree->Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

}  // namespace engine
