#pragma once

#include <ctime>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Color32.h"
#include "realtime/Value.h"

class LevelTable;

// The rifle game's toolbox: the experience levels read from "XML/levels", the achievements of
// "XML/achievements", the computer opponent's name and weapon, and small colour, angle, number
// and text helpers. The tables are read once per device, on first use.
class CommonUtils {
public:
    static int ExpToLevel(std::int64_t exp);
    static std::int64_t GetExpCap(std::int64_t exp);
    static std::int64_t GetExpToCutOff(std::int64_t exp);
    static int GetExpForLvl(int lvl);
    static int GetSuperCurrencyRewardForLevel(int level);
    // Throws std::runtime_error when the device's "XML/levels" is missing or broken.
    static const LevelTable& Levels();

    // Unknown ids throw std::out_of_range.
    static int GetAchievementSteps(const std::string& id);
    static bool GetRewardValue(const std::string& id, int& currency, int& superCurrency);

    static std::string GetRandomBotName();
    static int GetRandomBotWeaponOfType(int type);

    // The in-game economy is not run here: no balance changes and onComplete is never called.
    static void ChangePlayerBalance(int currency, int superCurrency, const std::string& source,
                                    bool countsForTournament, const std::function<void()>& onComplete);
    static bool PlayerHasEnoughCurrencies(int currency, int superCurrency);

    static float ClampAngle(float angle, float min, float max);
    static float Truncate(float value, int digits);
    static engine::Color32 ConvertColorToColor32(engine::Color color);
    // Six hex digits RRGGBB (a leading '#' allowed); throws std::invalid_argument otherwise.
    static engine::Color HexToColor(std::string_view hex);
    static std::tm UnixTimeStampToLocalDateTime(std::int64_t seconds);
    static std::string RemoveEmptySpaces(std::string_view text);
    static void SetProperty(realtime::Table& table, const std::string& key, realtime::Value value);
};
