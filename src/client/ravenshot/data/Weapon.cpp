/*
 * Reads the weapon list from the game's resources and turns each JSON entry into a Weapon. The
 * basic fields are required, and the handling numbers are optional. One entry that lacks a
 * required field or has a wrong type throws, which discards the whole list, so callers get either
 * every entry or none.
 */
#include "client/ravenshot/data/Weapon.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

std::optional<std::vector<Weapon>> Weapon::LoadAll(const engine::Resources& resources) {
    const auto text = resources.LoadText("Weapons/Weapons");
    if (!text) {
        resources.Logger().Warning("weapon list Weapons/Weapons is missing");
        return std::nullopt;
    }
    try {
        const auto json = nlohmann::json::parse(*text);
        std::vector<Weapon> weapons;
        for (const auto& entry : json.at("weapons")) {
            Weapon w;
            w.ID = entry.at("id").get<std::int32_t>();
            w.Name = entry.at("name").get<std::string>();
            // Numbers outside the enum are pulled to its nearest end, so a class of 7 becomes
            // Legendary and -1 becomes Common.
            w.Class = static_cast<WeaponClass>(std::clamp(entry.at("class").get<int>(), 0, 3));
            // The leading :: picks the enum, since the member of the same name hides it here.
            w.AimType = static_cast<::AimType>(std::clamp(entry.at("aimType").get<int>(), 0, 2));
            w.SightingRange = entry.at("sightingRange").get<std::int32_t>();
            w.ShotTime = entry.at("shotTime").get<float>();
            w.Zoom = entry.at("zoom").get<float>();
            w.Price = entry.at("price").get<float>();
            w.Currency = entry.at("currency").get<int>() == 1 ? CurrencyType::dollars : CurrencyType::coins;
            w.IsInGame = entry.at("isInGame").get<bool>();
            // The match's handling numbers; an entry without them keeps the defaults.
            const auto number = [&](const char* key, float fallback) {
                // Only an absent key or a value that isn't finite falls back; a key holding text
                // or null makes get throw and breaks the list.
                const auto it = entry.find(key);
                if (it == entry.end()) return fallback;
                const float value = it->get<float>();
                return std::isfinite(value) ? value : fallback;
            };
            // Passing the field itself as the fallback keeps the default declared in the struct.
            w.PivotX = number("pivotX", w.PivotX);
            w.PivotY = number("pivotY", w.PivotY);
            w.ScopeScale = number("scopeScale", w.ScopeScale);
            w.CamFieldOfView = number("camFieldOfView", w.CamFieldOfView);
            w.ActiveRotationSpeedMin = number("activeRotationSpeedMin", w.ActiveRotationSpeedMin);
            w.ActiveRotationSpeedMax = number("activeRotationSpeedMax", w.ActiveRotationSpeedMax);
            w.InterferenceStrength = number("interferenceStrength", w.InterferenceStrength);
            // The fraction is cut off before the clamp, so 3.9 gives 3 and 70 gives 64.
            w.Tortuosity = std::clamp(static_cast<int>(number("tortuosity", 2)), 0, 64);
            weapons.push_back(std::move(w));
        }
        return weapons;
    } catch (const std::exception& e) {
        resources.Logger().Error(std::string("weapon list Weapons/Weapons is broken: ") + e.what());
        return std::nullopt;
    }
}
