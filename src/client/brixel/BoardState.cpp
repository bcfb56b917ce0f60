/*
 * Packs a whole board into one line of text and reads it back. Parse splits the text at the stars,
 * checks the plain numbers, then the refill counters, and last the level text, stopping at the
 * first fault. A state it returns has passed all checks, while ToText checks nothing.
 */
#include "client/brixel/BoardState.h"

#include <algorithm>
#include <charconv>

#include "client/brixel/RandomSeed.h"
#include "kits/match3/LevelJson.h"

namespace {

// Empty parts are kept: "a**b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into `text` and are valid only as long as it is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// True only when the whole field was used. `value` may be changed even on false: "12x" leaves 12
// in it.
bool Whole(std::string_view field, int& value) {
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return !field.empty() && ec == std::errc() && ptr == field.data() + field.size();
}

}  // namespace

std::string BoardState::ToText() const {
    std::string seeds;
    for (std::size_t i = 0; i < randomSeeds.size(); ++i) {
        if (i) seeds += '+';
        seeds += std::to_string(randomSeeds[i]);
    }
    return levelJson + "*" + std::to_string(score) + "*" + std::to_string(time) + "*" + seeds + "*" +
           std::to_string(player);
}

std::optional<BoardState> BoardState::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<BoardState> {
        if (error) *error = "board state refused: " + std::move(reason);
        return std::nullopt;
    };
    if (text.size() > kMaxTextBytes) return fail("too long");
    const auto fields = Split(text, '*');
    // A star inside the level text would add a field, so such a text is refused here.
    if (fields.size() != 5) return fail("not five fields");
    BoardState state;
    if (!Whole(fields[1], state.score) || !Whole(fields[2], state.time) || !Whole(fields[4], state.player)) {
        return fail("a number is not a whole 32-bit number");
    }
    if (state.player < 0 || state.player >= Brixel::RandomSeed::kPlayers) return fail("no such player");
    if (state.score < 0 || state.score > kMaxScore) return fail("score out of range");
    if (state.time < 0 || state.time > kMaxTime) return fail("time out of range");
    // An empty counters field still gives one empty part, which Whole refuses.
    for (std::string_view part : Split(fields[3], '+')) {
        int counter = 0;
        if (!Whole(part, counter)) return fail("a counter is not a whole number");
        if (counter < 0 || counter >= Brixel::RandomSeed::kTableLength) return fail("a counter out of range");
        state.randomSeeds.push_back(counter);
    }
    // "0+0+0+0+0+0" is accepted, but six counters with one that is not zero are refused.
    const bool none = state.randomSeeds.size() == 6 &&
                      std::all_of(state.randomSeeds.begin(), state.randomSeeds.end(), [](int c) { return c == 0; });
    if (state.randomSeeds.size() != Brixel::RandomSeed::kColumns && !none) return fail("not twelve counters");
    std::string reason;
    // The level is parsed only to check it. The result is dropped and the original text is kept
    // for the board to load.
    if (!kit::match3::LevelJson::Read(fields[0], &reason)) return fail(reason);
    state.levelJson = std::string(fields[0]);
    return state;
}
