#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The experience-per-level table: the steps of the table levels in document order, and the
// thresholds beyond it, each a quarter above the one before. Thresholds are kept in 64 bits and
// capped at the largest experience a player can hold, so the growth never overflows.
class LevelTable {
public:
    static constexpr std::int64_t MaxExperience = INT32_MAX;

    // Root "levels", each child with an integer attribute "id" and a child "exp" (the step).
    // Throws std::runtime_error for malformed XML, a missing or non-integer value, a negative
    // step, a duplicate id or an empty table.
    static LevelTable FromXml(std::string_view xml);
    explicit LevelTable(std::vector<std::pair<int, int>> steps);

    int ExpToLevel(std::int64_t exp) const;
    std::int64_t GetExpCap(std::int64_t exp) const;
    std::int64_t GetExpToCutOff(std::int64_t exp) const;
    int TableLevels() const { return static_cast<int>(_starts.size()); }
    // E(k): where table level k starts.
    std::int64_t Start(int k) const { return _starts.at(static_cast<std::size_t>(k - 1)); }
    // T(j): where level TableLevels() + j starts, T(0) being the table's sum.
    std::int64_t Beyond(int j) const;

private:
    static std::int64_t Grow(std::int64_t t);

    std::vector<std::int64_t> _starts;
};
