/*
 * Builds the list of countries and their flags from a JSON asset. Load checks each row and hands
 * its flag description to MakeFlag, which either reads a PNG through LoadPicture or paints stripes
 * through DrawFlag. A picture that fails ends in the grey placeholder, while an unusable stripe
 * description ends in a null flag, so users of a row must allow for null. The two lookups then
 * scan the finished list.
 */
#include "client/core/CountryDB.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Device.h"
#include "engine/ResourceJson.h"
#include "engine/Resources.h"
#include "engine/image/Texture.h"

namespace {

#ifndef VELMORA_FLAGS_DIR
#define VELMORA_FLAGS_DIR VELMORA_ASSETS_DIR "/Flags"
#endif

// The size in pixels of drawn flags only; pictures keep the size they were decoded with.
constexpr int kFlagWidth = 12;
constexpr int kFlagHeight = 8;

// With no current device the warning is dropped and loading goes on.
void Warn(const std::string& text) {
    if (engine::Device* device = engine::Device::CurrentOrNull()) device->Log().Warning(text);
}

// Accepts exactly "#RRGGBB", in either case, and gives full opacity. Each pair is read as two
// base-16 digits: "9E" becomes 9 * 16 + 14 = 158.
std::optional<engine::Color32> ParseHex(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint8_t channel[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            // The 1 skips the '#', so channel 1 reads characters 3 and 4.
            char c = text[1 + i * 2 + k];
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channel[i] = static_cast<std::uint8_t>(value);
    }
    return engine::Color32{channel[0], channel[1], channel[2], 255};
}

// Gives null, never a partial flag, when the description is no object, has no colours or holds one
// that does not parse.
std::shared_ptr<const engine::Sprite> DrawFlag(const nlohmann::json& description, const std::string& name) {
    if (!description.is_object()) return nullptr;
    const auto colors = description.value("colors", nlohmann::json::array());
    if (!colors.is_array() || colors.empty()) return nullptr;
    std::vector<engine::Color32> stripes;
    for (const auto& c : colors) {
        auto color = c.is_string() ? ParseHex(c.get<std::string>()) : std::nullopt;
        if (!color) return nullptr;
        stripes.push_back(*color);
    }
    // value() with a string default throws when the member is of another type.
    const auto stripesValue = description.value("stripes", nlohmann::json());
    // Anything but the exact string "vertical", a missing member included, means horizontal.
    bool vertical = stripesValue.is_string() && stripesValue.get<std::string>() == "vertical";
    auto texture = std::make_shared<engine::Texture>(kFlagWidth, kFlagHeight);
    // Scaling by n spreads the stripes over the pixels and keeps the index below n. Three colours
    // give vertical stripes of 4 columns each, but horizontal ones of 3, 3 and 2 rows from the
    // top.
    const int n = static_cast<int>(stripes.size());
    for (int y = 0; y < kFlagHeight; ++y) {
        for (int x = 0; x < kFlagWidth; ++x) {
            // Horizontal stripes run from the top; the texture's row 0 is the bottom.
            int index = vertical ? x * n / kFlagWidth : (kFlagHeight - 1 - y) * n / kFlagHeight;
            texture->SetPixel(x, y, stripes[index]);
        }
    }
    return engine::Sprite::FromTexture(std::move(texture), name);
}

// The grey flag of a country without a picture.
std::shared_ptr<const engine::Sprite> Placeholder(const std::string& name) {
    return DrawFlag({{"stripes", "horizontal"}, {"colors", {"#9E9E9E"}}}, name);
}

// A picture name is a bare file stem, so no row can point outside the folder.
bool IsPictureName(const std::string& name) {
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

std::shared_ptr<const engine::Sprite> LoadPicture(const std::string& picture, const std::filesystem::path& folder,
                                                  const std::string& name) {
    if (!IsPictureName(picture)) {
        Warn("CountryDB: the flag picture name '" + picture + "' of " + name + " was refused.");
        return Placeholder(name);
    }
    const std::filesystem::path file = folder / (picture + ".png");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<engine::Texture> texture;
    // A missing or empty file is not decoded, so error stays empty and the warning ends at the
    // path.
    if (in.is_open() && !bytes.empty()) texture = engine::Texture::Decode(bytes, &error);
    if (!texture) {
        Warn("CountryDB: no flag picture for " + name + " in " + file.string() + (error.empty() ? "" : ": " + error));
        return Placeholder(name);
    }
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)), name);
}

std::shared_ptr<const engine::Sprite> MakeFlag(const nlohmann::json& description, const std::filesystem::path& folder,
                                               const std::string& name) {
    // A picture wins over stripes and colours. The contains test must come first, because
    // operator[] on a const json does not allow a missing key.
    if (description.is_object() && description.contains("picture")) {
        const nlohmann::json& picture = description["picture"];
        // A picture that is not a string becomes "", which LoadPicture refuses with a warning and
        // the placeholder.
        return LoadPicture(picture.is_string() ? picture.get<std::string>() : "", folder, name);
    }
    return DrawFlag(description, name);
}

}  // namespace

std::filesystem::path CountryDB::DefaultFlagsFolder() { return VELMORA_FLAGS_DIR; }

// Null means either that no row has the code or that its row has no flag.
std::shared_ptr<const engine::Sprite> CountryDB::GetFlagByCode(std::string_view countryCode) const {
    for (const auto& row : CountryList) {
        if (row.CountryCode == countryCode) return row.Flag;
    }
    return nullptr;
}

std::shared_ptr<const engine::Sprite> CountryDB::GetFlagByName(std::string_view countryName) const {
    for (const auto& row : CountryList) {
        if (row.CountryName == countryName) return row.Flag;
    }
    return nullptr;
}

std::shared_ptr<CountryDB> CountryDB::Load(engine::Resources& resources, std::string_view path) {
    return Load(resources, path, DefaultFlagsFolder());
}

std::shared_ptr<CountryDB> CountryDB::Load(engine::Resources& resources, std::string_view path,
                                           const std::filesystem::path& flagsFolder) {
    auto db = std::make_shared<CountryDB>();
    auto json = engine::LoadJson(resources, path);
    engine::Device* device = engine::Device::CurrentOrNull();
    // A missing list fails is_array, since operator[] then adds a null member. The is_object test
    // goes first because operator[] with a key throws on, say, an array.
    if (!json || !json->is_object() || !(*json)["CountryList"].is_array()) {
        if (device) device->Log().Error("CountryDB: cannot read the asset '" + std::string(path) + "'.");
        return db;
    }
    for (const auto& row : (*json)["CountryList"]) {
        if (!row.is_object() || !row.value("CountryName", nlohmann::json()).is_string() ||
            !row.value("CountryCode", nlohmann::json()).is_string()) {
            if (device) device->Log().Warning("CountryDB: a row without name or code was skipped.");
            continue;
        }
        CountryData data;
        data.CountryName = row["CountryName"].get<std::string>();
        data.CountryCode = row["CountryCode"].get<std::string>();
        // A row without "Flag" passes null on and is kept with a null flag.
        data.Flag = MakeFlag(row.value("Flag", nlohmann::json()), flagsFolder, data.CountryCode);
        db->CountryList.push_back(std::move(data));
    }
    return db;
}
