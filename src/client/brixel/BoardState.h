#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/brixel/BoardMove.h"

// A whole board as it travels between devices: "boardText*score*time*counters*player", the
// counters (the player's refill counters per column) joined by "+".
struct BoardState {
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr int kMaxTime = BoardMove::kMaxTime;
    // Far beyond what a board can score, and clear of overflow when the board adds to it.
    static constexpr int kMaxScore = 1'000'000'000;

    std::string levelJson;
    int score = 0;
    int time = 0;
    std::vector<int> randomSeeds;
    int player = 0;

    std::string ToText() const;
    // None, with the reason, for a text that is too long, has other than five fields, a number that
    // is not a whole 32-bit one, a score outside 0..kMaxScore or a time outside 0..kMaxTime, a
    // board text that is not a valid level, counters other than twelve in 0..2047 (or the six
    // zeros of a game without refill stream), or a player outside 0..3.
    static std::optional<BoardState> Parse(std::string_view text, std::string* error = nullptr);
};
