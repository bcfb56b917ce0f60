#include "engine/Prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Hex.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

using nlohmann::json;

json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

bool FloatFromJson(const json& value, float& out) {
    if (value.is_number()) {
        out = static_cast<float>(value.get<double>());
        return true;
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of data to path with mode 0600, flushed to disk.
bool WriteFile(const std::filesystem::path& path, const std::string& data, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + ErrnoText();
        return false;
    }
    // A leftover temporary file keeps its old mode through O_TRUNC.
    if (::fchmod(fd, 0600) != 0) {
        error = "cannot set the mode of " + path.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    std::size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + path.string() + ": " + ErrnoText();
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + ": " + ErrnoText();
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + ": " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, Log& log) : _file(std::move(file)), _log(log) { Load(); }

const Prefs::Value* Prefs::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

Prefs::Value* Prefs::Find(std::string_view key) {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void Prefs::Set(std::string_view key, Value value) {
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    return v && v->kind == Kind::Int ? v->intValue : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    return v && v->kind == Kind::Float ? v->floatValue : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = Find(key);
    return v && v->kind == Kind::String ? v->stringValue : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Set(key, Value{Kind::Int, value, 0.0f, {}}); }
void Prefs::SetFloat(std::string_view key, float value) { Set(key, Value{Kind::Float, 0, value, {}}); }
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, Value{Kind::String, 0, 0.0f, std::string(value)});
}

bool Prefs::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void Prefs::DeleteAll() { _values.clear(); }

std::string Prefs::Serialize() const {
    json ints = json::object();
    json floats = json::object();
    json strings = json::object();
    json hexStrings = json::object();
    for (const auto& [key, value] : _values) {
        // A key that is not UTF-8 (or looks like an encoded one) is written hex-encoded.
        bool plain = Utf8::IsValid(key) && key.rfind("hex:", 0) != 0;
        std::string fileKey = plain ? key : "hex:" + Hex::Encode(key, Hex::Case::Lower);
        switch (value.kind) {
            case Kind::Int:
                ints[fileKey] = value.intValue;
                break;
            case Kind::Float:
                floats[fileKey] = FloatToJson(value.floatValue);
                break;
            case Kind::String:
                if (Utf8::IsValid(value.stringValue)) {
                    strings[fileKey] = value.stringValue;
                } else {
                    hexStrings[fileKey] = Hex::Encode(value.stringValue, Hex::Case::Lower);
                }
                break;
        }
    }
    json root = {{"format", 1}, {"ints", ints}, {"floats", floats}, {"strings", strings}, {"hexStrings", hexStrings}};
    return root.dump(2) + "\n";
}

bool Prefs::Save() {
    if (_file.empty()) {
        _log.Warning("Prefs were not saved: the device has no data folder");
        return false;
    }
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    if (ec) {
        _log.Error("Prefs were not saved: cannot create " + _file.parent_path().string() + ": " + ec.message());
        return false;
    }
    std::filesystem::path temp = _file;
    temp += ".tmp";
    std::string error;
    if (!WriteFile(temp, Serialize(), error)) {
        _log.Error("Prefs were not saved: " + error);
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (_interruptBeforeRename) {
        _log.Warning("Prefs save interrupted before the rename");
        return false;
    }
    if (::rename(temp.c_str(), _file.c_str()) != 0) {
        _log.Error("Prefs were not saved: cannot rename " + temp.string() + ": " + ErrnoText());
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(_file.has_parent_path() ? _file.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void Prefs::Load() {
    _values.clear();
    if (_file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;

    std::string problem;
    std::map<std::string, Value, std::less<>> loaded;
    try {
        std::ifstream in(_file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open it");
        std::stringstream buffer;
        buffer << in.rdbuf();
        json root = json::parse(buffer.str());
        if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
        if (!root.contains("format") || root["format"] != 1) throw std::runtime_error("unknown format");

        auto section = [&](const char* name) -> const json* {
            auto it = root.find(name);
            if (it == root.end()) return nullptr;
            if (!it->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
            return &*it;
        };
        auto keyOf = [](const std::string& fileKey) {
            if (fileKey.rfind("hex:", 0) == 0) {
                if (auto raw = Hex::Decode(std::string_view(fileKey).substr(4))) return *raw;
            }
            return fileKey;
        };
        auto skip = [&](const std::string& key, const char* what) {
            _log.Warning("Prefs file " + _file.string() + ": entry \"" + key + "\" skipped (" + what + ")");
        };
        if (const json* ints = section("ints")) {
            for (const auto& [k, v] : ints->items()) {
                // An unsigned value past the signed range would wrap into it as a negative one.
                if (!v.is_number_integer() ||
                    (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max()) ||
                    v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                    v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
                    skip(k, "not a 32-bit integer");
                    continue;
                }
                loaded[keyOf(k)] = Value{Kind::Int, v.get<int>(), 0.0f, {}};
            }
        }
        if (const json* floats = section("floats")) {
            for (const auto& [k, v] : floats->items()) {
                float f;
                if (!FloatFromJson(v, f)) {
                    skip(k, "not a number");
                    continue;
                }
                loaded[keyOf(k)] = Value{Kind::Float, 0, f, {}};
            }
        }
        if (const json* strings = section("strings")) {
            for (const auto& [k, v] : strings->items()) {
                if (!v.is_string()) {
                    skip(k, "not a string");
                    continue;
                }
                loaded[keyOf(k)] = Value{Kind::String, 0, 0.0f, v.get<std::string>()};
            }
        }
        if (const json* hexStrings = section("hexStrings")) {
            for (const auto& [k, v] : hexStrings->items()) {
                std::optional<std::string> raw;
                if (v.is_string()) raw = Hex::Decode(v.get_ref<const std::string&>());
                if (!raw) {
                    skip(k, "not hex text");
                    continue;
                }
                loaded[keyOf(k)] = Value{Kind::String, 0, 0.0f, std::move(*raw)};
            }
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }

    if (problem.empty()) {
        _values = std::move(loaded);
        return;
    }
    // Keep the unreadable file for inspection rather than overwrite it at the next save.
    std::filesystem::path aside = _file;
    aside += ".corrupt";
    std::filesystem::rename(_file, aside, ec);
    _log.Error("Prefs file " + _file.string() + " is unreadable (" + problem + "); starting with empty prefs" +
               (ec ? std::string() : ", the file is kept as " + aside.string()));
}

}  // namespace engine
