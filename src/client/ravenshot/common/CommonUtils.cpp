/*
 * Answers level and achievement questions from two XML tables kept per device, and adds stateless
 * helpers for colours, angles, numbers and text. The level calls go through Levels to LevelTable,
 * the achievement calls through FindAchievement; both fill their table when it is first needed. If
 * reading throws, the slot stays empty and the next call reads again. The bot helpers draw from
 * the current random source, and GetRewardValue also looks at the stored preferences.
 */
#include "client/ravenshot/common/CommonUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "client/ravenshot/common/LevelTable.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/Globals.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/random/Random.h"

namespace {

// One entry of the achievements table; a child element that is missing or not a number leaves 0 in
// its field.
struct Achievement {
    int steps = 0;
    int currency = 0;
    int superCurrency = 0;
};

// Each table is filled on its own, so a broken achievements file does not stop the levels from
// loading. An empty optional means not read yet, which differs from a table without entries.
struct Tables {
    std::optional<LevelTable> levels;
    std::optional<std::map<std::string, Achievement>> achievements;
};

std::map<std::string, Achievement> ReadAchievements(engine::Device& device) {
    auto doc = device.Resources().LoadXml("XML/achievements");
    if (doc == nullptr) throw std::runtime_error("XML/achievements is missing or not valid XML");
    std::map<std::string, Achievement> table;
    for (const pugi::xml_node node : doc->child("achievements").children()) {
        if (node.type() != pugi::node_element) continue;
        Achievement a;
        a.steps = node.child("steps").text().as_int();
        a.currency = node.child("currency").text().as_int();
        a.superCurrency = node.child("superCurrency").text().as_int();
        // When an id occurs twice, the later entry wins.
        table[node.attribute("id").value()] = a;
    }
    return table;
}

// The reference points into the device's cached table, which is not replaced once filled, so it
// lasts as long as that table.
const Achievement& FindAchievement(const std::string& id) {
    engine::Device& device = engine::Device::Current();
    Tables& tables = engine::DeviceLocal<Tables>::Get(device);
    if (!tables.achievements) tables.achievements = ReadAchievements(device);
    const auto it = tables.achievements->find(id);
    if (it == tables.achievements->end()) throw std::out_of_range("no achievement " + id);
    return it->second;
}

// The difference b - a brought into (-180, 180].
float DeltaAngle(float a, float b) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Compares distances round the circle: for 200 and the bounds -60 and 60 they are 100 and 140, so
// -60 is chosen. A tie goes to max.
float NearestBound(float angle, float min, float max) {
    return std::fabs(DeltaAngle(angle, min)) < std::fabs(DeltaAngle(angle, max)) ? min : max;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const LevelTable& CommonUtils::Levels() {
    engine::Device& device = engine::Device::Current();
    Tables& tables = engine::DeviceLocal<Tables>::Get(device);
    if (!tables.levels) {
        const auto text = device.Resources().LoadText("XML/levels");
        if (!text) throw std::runtime_error("XML/levels is missing");
        tables.levels = LevelTable::FromXml(*text);
    }
    return *tables.levels;
}

int CommonUtils::ExpToLevel(std::int64_t exp) { return Levels().ExpToLevel(exp); }
std::int64_t CommonUtils::GetExpCap(std::int64_t exp) { return Levels().GetExpCap(exp); }
std::int64_t CommonUtils::GetExpToCutOff(std::int64_t exp) { return Levels().GetExpToCutOff(exp); }

// Works out 20 * lvl * lvl + 10 * lvl without the XML table: level 3 gives 210. Level 20000 would
// give 8000200000 and is held at INT32_MAX.
int CommonUtils::GetExpForLvl(int lvl) {
    const std::int64_t value = (static_cast<std::int64_t>(lvl) * 20 + 10) * lvl;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

int CommonUtils::GetSuperCurrencyRewardForLevel(int level) {
    static constexpr std::array<int, 15> rewards{1, 1, 2, 4, 4, 5, 5, 6, 7, 7, 8, 10, 12, 15, 20};
    if (level >= 1 && level <= 15) return rewards[static_cast<std::size_t>(level - 1)];
    // Past the list the reward grows by 3 a level: 16 gives 21, one more than the entry for 15.
    const std::int64_t value = 3 * static_cast<std::int64_t>(level) - 27;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

int CommonUtils::GetAchievementSteps(const std::string& id) { return FindAchievement(id).steps; }

bool CommonUtils::GetRewardValue(const std::string& id, int& currency, int& superCurrency) {
    // A nonzero preference for this id ends the call before the table is searched, so an unknown
    // id throws only when none is set.
    if (engine::Device::Current().Prefs().GetInt(std::string(Misc::Globals::AchievementKey) + id) != 0) {
        currency = 0;
        superCurrency = 0;
        return false;
    }
    const Achievement& a = FindAchievement(id);
    currency = a.currency;
    superCurrency = a.superCurrency;
    return true;
}

std::string CommonUtils::GetRandomBotName() {
    const PlayerData* player = DataHolder::Player();
    const std::int64_t base = player ? player->ID : 0;
    // One draw over the width of the range; the base is added in 64 bits so no id overflows.
    const int offset = engine::Random::Current().Range(150, 3000);
    return "Guest" + std::to_string(base + offset);
}

// Type 2 starts from 300, and the draw is added to that.
int CommonUtils::GetRandomBotWeaponOfType(int type) { return type * 100 + 100 + engine::Random::Current().Range(1, 4); }

void CommonUtils::ChangePlayerBalance(int, int, const std::string&, bool, const std::function<void()>&) {}

// Every price counts as affordable, in keeping with ChangePlayerBalance, which takes nothing off.
bool CommonUtils::PlayerHasEnoughCurrencies(int, int) { return true; }

// Tries the same direction one turn away before clamping. With bounds -60 and 60, 350 becomes -10
// and is kept; with 300 and 380, 10 becomes 370. If the shifted angle is outside too, the bound
// nearer round the circle is returned.
float CommonUtils::ClampAngle(float angle, float min, float max) {
    const auto outside = [&](float a) { return a < min || a > max; };
    if (min < 0 && max > 0 && outside(angle)) {
        angle -= 360.0f;
        if (outside(angle)) return NearestBound(angle, min, max);
    } else if (min > 0 && outside(angle)) {
        angle += 360.0f;
        if (outside(angle)) return NearestBound(angle, min, max);
    }
    return std::clamp(angle, min, max);
}

// Rounds to the given number of decimals rather than cutting them off: 1.256 with 2 digits gives
// 1.26. Negative digits count as 0.
float CommonUtils::Truncate(float value, int digits) {
    const int places = std::max(digits, 0);
    const double scale = std::pow(10.0, places);
    // std::round goes half away from zero, as the decimal pattern does.
    return static_cast<float>(std::round(static_cast<double>(value) * scale) / scale);
}

engine::Color32 CommonUtils::ConvertColorToColor32(engine::Color color) {
    const auto byte = [](float c) {
        // The cast drops the fraction, so 0.5 gives 127; the clamp keeps channels outside 0 to 1
        // from wrapping in the byte.
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(c * 255.0f), 0, 255));
    };
    return engine::Color32{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Each pair of digits becomes one channel: "FF8000" gives 1, 128 / 255 and 0. Alpha is set to 1,
// and characters after the sixth are not read.
engine::Color CommonUtils::HexToColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() < 6) throw std::invalid_argument("colour needs six hex digits: " + std::string(hex));
    std::array<float, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("not a hex colour: " + std::string(hex));
        rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color(rgb[0], rgb[1], rgb[2], 1.0f);
}

std::tm CommonUtils::UnixTimeStampToLocalDateTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// Drops leading spaces only; inner and trailing ones stay, and a text made up of spaces comes back
// unchanged.
std::string CommonUtils::RemoveEmptySpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string(text);
    return std::string(text.substr(first));
}

void CommonUtils::SetProperty(realtime::Table& table, const std::string& key, realtime::Value value) {
    table[key] = std::move(value);
}
