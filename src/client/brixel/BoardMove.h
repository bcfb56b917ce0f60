#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A move as it travels between devices: "player,time,xFrom,yFrom,xTo,yTo,boardHash", decimal.
struct BoardMove {
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    // A board's clock never holds more: a day, far beyond any match.
    static constexpr int kMaxTime = 24 * 60 * 60;

    int player = 0;
    int time = 0;
    int xFrom = 0;
    int yFrom = 0;
    int xTo = 0;
    int yTo = 0;
    std::int32_t boardHash = 0;

    std::string ToText() const;
    // Reads the first seven fields (more may follow). None, with the reason, for a text that is too
    // long, has fewer fields or a field that is not a whole 32-bit number, or names a player
    // outside 0..3, a time outside 0..kMaxTime or a cell off the largest board.
    static std::optional<BoardMove> Parse(std::string_view text, std::string* error = nullptr);
};
