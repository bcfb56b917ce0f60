/*
 * Turns a move into comma-separated text and back. ToText writes whatever the move holds, while
 * Parse treats its input as untrusted: it first reads seven numbers and then checks that the
 * player, time and cells are in range, so callers can use them as indices. The board hash is taken
 * as it comes, since each 32-bit value is possible.
 */
#include "client/brixel/BoardMove.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

#include "client/brixel/RandomSeed.h"
#include "kits/match3/Level.h"

std::string BoardMove::ToText() const {
    return fmt::format("{},{},{},{},{},{},{}", player, time, xFrom, yFrom, xTo, yTo, boardHash);
}

// `error` may be null and is written only on a refusal.
std::optional<BoardMove> BoardMove::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const char* reason) -> std::optional<BoardMove> {
        if (error) *error = std::string("move text refused: ") + reason;
        return std::nullopt;
    };
    if (text.size() > kMaxTextBytes) return fail("too long");
    std::int32_t fields[7];
    std::size_t start = 0;
    for (int i = 0; i < 7; ++i) {
        // The last field ends at the text's end and leaves `start` one past it. So "1,2" runs out
        // here at the third field, while "1,2," still yields an empty third field, refused below.
        if (start > text.size()) return fail("fewer than seven fields");
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view field = text.substr(start, end - start);
        const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), fields[i]);
        // from_chars stops at the first character that is no digit, so the end pointer must be
        // compared too: "12x" would otherwise pass as 12. Overflow is reported in `ec`.
        if (field.empty() || ec != std::errc() || ptr != field.data() + field.size()) {
            return fail("a field is not a whole 32-bit number");
        }
        start = end + 1;
    }
    BoardMove move{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
    using kit::match3::Level;
    if (move.player < 0 || move.player >= Brixel::RandomSeed::kPlayers) return fail("no such player");
    if (move.time < 0 || move.time > kMaxTime) return fail("time out of range");
    for (int x : {move.xFrom, move.xTo}) {
        if (x < 0 || x >= Level::kMaxWidth) return fail("a column off the board");
    }
    for (int y : {move.yFrom, move.yTo}) {
        if (y < 0 || y >= Level::kMaxHeight) return fail("a row off the board");
    }
    return move;
}
