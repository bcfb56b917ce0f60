#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Decimal.h"

// The money and number texts of the cashier windows.
class CashierText {
public:
    CashierText() = delete;

    // Rounded half away from zero to a whole number: 12.845 is "13".
    static std::string Whole(const engine::Decimal& value);
    // Rounded to two places, both always written: 0.5 is "0.50".
    static std::string TwoDecimals(const engine::Decimal& value);
    // The shortest text of the number: 2.00 is "2", 0.10 is "0.1".
    static std::string Plain(const engine::Decimal& value);
    static std::string Plain(double value);

    // A 32-bit signed integer with an optional sign and white space around it; nothing else.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);

    // Gifts arrive as doubles: one that is not a finite number counts as none.
    static double FiniteOrZero(double value);

    // A date and time as "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss" (fraction and a trailing
    // "Z" allowed, the time optional), as a number that sorts in time order; none when it is not
    // such a date.
    static std::optional<std::int64_t> SortableDate(std::string_view text);
};
