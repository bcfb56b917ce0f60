#pragma once

#include <cstdint>
#include <string>

// One row of a rating table.
struct TableUnit {
    std::string Name;
    std::string FacebookID;
    std::int32_t UserID = -1;
    std::int32_t Country = 23;
    std::int32_t Position = -1;
    std::int32_t Value = -1;

    // By position, ascending.
    int CompareTo(const TableUnit& other) const { return Position < other.Position ? -1 : (Position > other.Position); }
    // By value, descending: true when left goes first.
    static bool CompareByExp(const TableUnit& left, const TableUnit& right) { return left.Value > right.Value; }
};
