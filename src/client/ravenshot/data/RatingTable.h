#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ravenshot/data/TableUnit.h"

// A rating or tournament table as the score service reported it. The service gives the end as
// a date; the table ends at that date's last second.
struct RatingTable {
    static constexpr std::int64_t LastSecondOfDay = 86399;

    std::vector<TableUnit> Contents;
    std::int32_t PlayerCount = 0;
    std::int64_t DateStart = 0;
    std::int64_t DateEnd = 0;
    std::string Description;
    std::int32_t Country = 0;
    std::optional<TableUnit> LocalPlayer;

    RatingTable() = default;
    RatingTable(std::vector<TableUnit> contents, std::string description)
        : Contents(std::move(contents)), Description(std::move(description)) {}
    RatingTable(std::vector<TableUnit> contents, std::int64_t dateStart, std::int64_t dateEnd, std::string description)
        : Contents(std::move(contents)),
          DateStart(dateStart),
          DateEnd(dateEnd + LastSecondOfDay),
          Description(std::move(description)) {}

    void SetLocalPlayer(std::optional<TableUnit> row) { LocalPlayer = std::move(row); }
};
