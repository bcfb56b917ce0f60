#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Decimal.h"

// Money rests in the database as whole cents and travels as decimals of scale 2.
namespace sandbox {

using Cents = std::int64_t;

// The amount in cents when it has at most two significant fraction digits ("2.5", "2.50",
// "2.500") and fits; empty otherwise ("2.505", a hundred digits).
std::optional<Cents> ToCents(const engine::Decimal& amount);
// A decimal text such as "12" or "12.50"; empty when it is not one or not whole cents.
std::optional<Cents> ParseCents(std::string_view text);
engine::Decimal FromCents(Cents cents);
// "12.50", "-0.05".
std::string CentsText(Cents cents);
// For the records that carry money as a double.
double CentsAsDouble(Cents cents);

}  // namespace sandbox
