#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Sprite.h"

namespace engine {
class Resources;
}

struct CountryData {
    std::string CountryName;
    std::string CountryCode;
    std::shared_ptr<const engine::Sprite> Flag;
};

// The flag asset: one row per country of the picker, with its code and flag.
//
// Stored as JSON ({"CountryList": [{"CountryName", "CountryCode", "Flag"}]}). A flag is either a
// picture of the flags folder, {"picture": "gb"} for gb.png, or drawn from a description
// {"stripes": "horizontal" | "vertical", "colors": ["#RRGGBB", ...]}, the form of the grey
// placeholder of a country without a picture. A picture that cannot be read gets that placeholder.
class CountryDB {
public:
    std::vector<CountryData> CountryList;

    // The flag of the first row with that code (or name), compared exactly; none when no row has it.
    std::shared_ptr<const engine::Sprite> GetFlagByCode(std::string_view countryCode) const;
    std::shared_ptr<const engine::Sprite> GetFlagByName(std::string_view countryName) const;

    // The flag pictures the build copies beside its other outputs.
    static std::filesystem::path DefaultFlagsFolder();

    // Reads the asset at path; an unreadable asset gives an empty list (logged), a bad row is skipped.
    static std::shared_ptr<CountryDB> Load(engine::Resources& resources, std::string_view path = "CountryDB");
    static std::shared_ptr<CountryDB> Load(engine::Resources& resources, std::string_view path,
                                           const std::filesystem::path& flagsFolder);
};
