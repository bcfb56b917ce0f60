#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

enum class AimType : std::int32_t { IronSight = 0, Marksman = 1, Ravenshot = 2 };
enum class CurrencyType : std::int32_t { coins = 0, dollars = 1 };

// A weapon asset as the game offers it; the list lives in "Weapons/Weapons" (a JSON array).
struct Weapon {
    enum class WeaponClass : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

    std::int32_t ID = 0;
    std::string Name;
    WeaponClass Class = WeaponClass::Common;
    ::AimType AimType = ::AimType::IronSight;
    std::int32_t SightingRange = 0;
    float ShotTime = 0;
    float Zoom = 0;
    float Price = 0;
    CurrencyType Currency = CurrencyType::coins;
    bool IsInGame = false;

    // How it handles in a match.
    float PivotX = 0;
    float PivotY = 0;
    float ScopeScale = 0;
    float CamFieldOfView = 0;
    float ActiveRotationSpeedMin = 12;
    float ActiveRotationSpeedMax = 30;
    float InterferenceStrength = 0.1f;
    std::int32_t Tortuosity = 2;

    std::string PathToTexture() const { return "Textures/Weapons/" + std::to_string(ID) + "/gun"; }
    std::string PathToPreviewTexture() const { return "Textures/Weapons/" + std::to_string(ID) + "/preview"; }

    // Every weapon of the list; a broken list is logged and gives none.
    static std::optional<std::vector<Weapon>> LoadAll(const engine::Resources& resources);
};
