/*
 * Turns a board's current position into level JSON and into a 32-bit hash of that text. GetJson
 * collects the board's live tiles, sorts them into cell order and walks the grid once, reading
 * each tile's kind back from its object's name and its element from the board's syrup, honey and
 * ice lists. The entries replace board.level.tiles before writing, so GetHash, which calls
 * GetJson, changes the board's level as well.
 */
#include "client/brixel/LevelToJson.h"

#include <algorithm>

#include "client/brixel/GameBoard.h"
#include "engine/GameObject.h"
#include "kits/match3/LevelJson.h"

using namespace kit::match3;

namespace {

bool Contains(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

std::string Without(std::string_view name, std::string_view part) {
    std::string out(name);
    const auto at = out.find(part);
    if (at != std::string::npos) out.erase(at, part.size());
    return out;
}

// The level entry for a live tile, read back from its object's name.
LevelTile EntryFor(std::string_view name) {
    constexpr std::string_view kClone = "(Clone)";
    std::string clean(name);
    if (const auto at = clean.find(kClone); at != std::string::npos) clean.erase(at, kClone.size());
    LevelTile entry;
    auto special = [&](const std::string& typeName) {
        if (auto type = ParseEnumIgnoreCase<SpecialCandyType>(typeName)) {
            entry.kind = LevelTile::Kind::SpecialCandy;
            entry.type = static_cast<int>(*type);
        }
    };
    // Object names and enum names place the stripe or wrap differently, so that part is cut out
    // and appended in the enum's form: BlueStripedHorizontal(Clone) loses its suffix and is looked
    // up as BlueHorizontalStriped. A name that nothing matches leaves the entry at its defaults.
    if (Contains(clean, "StripedHorizontal")) {
        special(Without(clean, "StripedHorizontal") + "HorizontalStriped");
    } else if (Contains(clean, "StripedVertical")) {
        special(Without(clean, "StripedVertical") + "VerticalStriped");
    } else if (Contains(clean, "Wrapped")) {
        special(Without(clean, "Wrapped") + "Wrapped");
    } else if (auto bomb = ParseEnumIgnoreCase<SpecialCandyType>(clean); bomb == SpecialCandyType::ColorBomb) {
        special(clean);
    } else if (auto block = ParseEnumIgnoreCase<SpecialBlockType>(clean)) {
        entry.kind = LevelTile::Kind::SpecialBlock;
        entry.type = static_cast<int>(*block);
    } else if (auto fruit = ParseEnumIgnoreCase<CollectableType>(clean)) {
        entry.kind = LevelTile::Kind::Collectable;
        entry.type = static_cast<int>(*fruit);
    } else if (auto candy = ParseEnumIgnoreCase<CandyType>(clean)) {
        entry.kind = LevelTile::Kind::Candy;
        entry.type = static_cast<int>(*candy);
    }
    return entry;
}

}  // namespace

std::string LevelToJson::GetJson(GameBoard& board) {
    const int width = board.level.width;
    const int height = board.level.height;
    std::vector<Tile*> live;
    for (Tile* tile : Tile::AllTiles(board.GetDevice())) {
        // The list is the device's, not the board's, so tiles of other boards and inactive ones
        // are dropped here.
        if (tile->board != &board || !tile->GetGameObject().ActiveInHierarchy()) continue;
        // A cell off the board has no entry to take it.
        if (!board.level.Contains(tile->x, tile->y)) continue;
        live.push_back(tile);
    }
    // The key follows the walk below, row by row: at width 9, cell (2, 1) gives 11. The single
    // cursor works only in this order.
    std::stable_sort(live.begin(), live.end(),
                     [width](const Tile* a, const Tile* b) { return a->x + a->y * width < b->x + b->y * width; });
    // Sorting has put two tiles on one cell side by side. One entry cannot hold both, so an empty
    // text is returned and the level is left as it was.
    for (std::size_t i = 1; i < live.size(); ++i) {
        if (live[i]->x == live[i - 1]->x && live[i]->y == live[i - 1]->y) return {};
    }

    std::vector<LevelTile> entries;
    entries.reserve(static_cast<std::size_t>(width * height));
    std::size_t cursor = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t cell = static_cast<std::size_t>(x + y * width);
            LevelTile entry;
            if (cursor < live.size() && live[cursor]->x == x && live[cursor]->y == y) {
                entry = EntryFor(live[cursor]->GetGameObject().Name());
                ++cursor;
            } else if (cell < board.level.tiles.size() && board.level.tiles[cell].kind == LevelTile::Kind::Hole) {
                entry.kind = LevelTile::Kind::Hole;
            }
            auto has = [cell](const std::vector<engine::GameObject*>& list) {
                return cell < list.size() && list[cell] != nullptr;
            };
            // An entry holds one element type and later checks win: honey over either syrup, ice
            // over all of them.
            entry.elementType = ElementType::None;
            if (has(board.syrups1)) {
                entry.elementType = ElementType::Syrup1;
            } else if (has(board.syrups2)) {
                entry.elementType = ElementType::Syrup2;
            }
            if (has(board.honeys)) entry.elementType = ElementType::Honey;
            if (has(board.ices)) entry.elementType = ElementType::Ice;
            entries.push_back(entry);
        }
    }
    // Replaced only now, as the walk still reads the holes from the previous entries.
    board.level.tiles = std::move(entries);
    return LevelJson::Write(board.level);
}

std::int32_t LevelToJson::GetHash(GameBoard& board) { return BoardTextHash(GetJson(board)); }

std::int32_t LevelToJson::BoardTextHash(std::string_view text) {
    // Code units go to the two lanes in turn, and the unsigned arithmetic wraps at 32 bits. For
    // "A" (65) lane 0 becomes (5381 * 33) ^ 65 = 177636 and lane 1 stays 5381.
    std::uint32_t lanes[2] = {5381u, 5381u};
    std::size_t position = 0;
    auto feed = [&](std::uint32_t unit) {
        std::uint32_t& h = lanes[position % 2];
        h = (h * 33u) ^ unit;
        ++position;
    };
    // UTF-8 to UTF-16 code units; a byte that does not start a valid sequence counts as U+FFFD.
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t length = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b >> 5) == 0x6 || (b >> 4) == 0xE || (b >> 3) == 0x1E) {
            length = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
            if (i + length <= text.size()) {
                // Keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. The bytes
                // C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
                cp = b & (0xFF >> (length + 1));
                bool valid = true;
                for (std::size_t k = 1; k < length && valid; ++k) {
                    const auto c = static_cast<unsigned char>(text[i + k]);
                    valid = (c >> 6) == 0x2;
                    cp = (cp << 6) | (c & 0x3F);
                }
                if (!valid) {
                    cp = 0xFFFD;
                    // Only the lead byte is consumed, so the next byte is tried as a start of its
                    // own.
                    length = 1;
                }
            } else {
                length = 1;
            }
        }
        if (cp >= 0x10000) {
            // Beyond 16 bits a surrogate pair is fed, one unit to each lane: U+1F600 leaves
            // 0xF600, which gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            feed(0xD800 + (cp >> 10));
            feed(0xDC00 + (cp & 0x3FF));
        } else {
            feed(cp);
        }
        i += length;
    }
    return static_cast<std::int32_t>(lanes[0] + lanes[1] * 1566083941u);
}
