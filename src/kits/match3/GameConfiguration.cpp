/*
 * Reads the point values from JSON and looks up what a given tile is worth. Load fetches the text
 * and hands it to Parse, which checks both tables and gives a configuration only when each needed
 * entry passes. The tables are arrays indexed by enum number, so name lists and enums must stay in
 * the same order.
 */
#include "kits/match3/GameConfiguration.h"

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "kits/match3/Tiles.h"

namespace kit::match3 {

namespace {
// Entry i names TileKind number i and also fills _tileScores[i].
constexpr std::array<std::string_view, GameConfiguration::kTileKindCount> kTileKinds{
    "Candy",     "StripedCandy", "WrappedCandy", "ColorBomb", "Marshmallow",
    "Chocolate", "Unbreakable",  "Cherry",       "Watermelon"};
}

std::span<const std::string_view> GameConfiguration::TileKindNames() { return kTileKinds; }

int GameConfiguration::GetTileScore(const Tile& tile) const {
    // Striped and wrapped candies derive from Candy, so they must be tested first or they would
    // score as plain ones.
    if (dynamic_cast<const StripedCandy*>(&tile)) return GetTileScore(TileKind::StripedCandy);
    if (dynamic_cast<const WrappedCandy*>(&tile)) return GetTileScore(TileKind::WrappedCandy);
    if (dynamic_cast<const Candy*>(&tile)) return GetTileScore(TileKind::Candy);
    if (dynamic_cast<const ColorBomb*>(&tile)) return GetTileScore(TileKind::ColorBomb);
    if (auto* block = dynamic_cast<const SpecialBlock*>(&tile)) {
        // The block type number is added to the first block kind: type 1 gives 4 + 1 = 5,
        // Chocolate. Both enums must keep the same order.
        return GetTileScore(
            static_cast<TileKind>(static_cast<int>(TileKind::Marshmallow) + static_cast<int>(block->type)));
    }
    if (auto* collectable = dynamic_cast<const Collectable*>(&tile)) {
        return GetTileScore(
            static_cast<TileKind>(static_cast<int>(TileKind::Cherry) + static_cast<int>(collectable->type)));
    }
    return 0;
}

std::optional<GameConfiguration> GameConfiguration::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<GameConfiguration> {
        if (error) *error = "game configuration refused: " + std::move(reason);
        return std::nullopt;
    };
    // With exceptions switched off, bad text comes back as a discarded value.
    auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");
    auto read = [&](const char* member, std::span<const std::string_view> names, std::span<int> into) -> bool {
        auto table = root.find(member);
        if (table == root.end() || !table->is_object()) return false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto v = table->find(std::string(names[i]));
            // The range is checked as long long before the cast to int; the top value allowed is 1
            // << 24, which is 16777216.
            if (v == table->end() || !v->is_number_integer() || v->get<long long>() < 0 ||
                v->get<long long>() > (1 << 24)) {
                return false;
            }
            into[i] = static_cast<int>(v->get<long long>());
        }
        return true;
    };
    GameConfiguration config;
    if (!read("tileScores", kTileKinds, config._tileScores))
        return fail("\"tileScores\" lacks a kind or a sound value");
    if (!read("elementScores", EnumNames<ElementType>(), config._elementScores)) {
        return fail("\"elementScores\" lacks a layer or a sound value");
    }
    return config;
}

std::optional<GameConfiguration> GameConfiguration::Load(const engine::Resources& resources, std::string* error) {
    auto text = resources.LoadText(kResourcePath);
    if (!text) {
        if (error) *error = "game configuration \"" + std::string(kResourcePath) + "\" is missing";
        return std::nullopt;
    }
    return Parse(*text, error);
}

}  // namespace kit::match3
