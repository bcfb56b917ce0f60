#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A whole board as it travels between devices: "boardText*score*time*counters*player", the
// counters (the player's refill counters per column) joined by "+".
struct BoardState {
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    std::string levelJson;
    int score = 0;
    int time = 0;
    std::vector<int> randomSeeds;
    int player = 0;

    std::string ToText() const;
    // None, with the reason, for a text that is too long, has other than five fields, a number that
    // is not a whole 32-bit one, a board text that is not a valid level, counters other than twelve
    // in 0..2047 (or the six zeros of a game without refill stream), or a player outside 0..3.
    static std::optional<BoardState> Parse(std::string_view text, std::string* error = nullptr);
};
