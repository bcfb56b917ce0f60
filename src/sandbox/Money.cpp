#include "sandbox/Money.h"

#include <charconv>
#include <stdexcept>

namespace sandbox {

namespace {

// Leaves room to add many amounts without overflow.
constexpr Cents kLargest = 1'000'000'000'000'000;

}  // namespace

std::optional<Cents> ToCents(const engine::Decimal& amount) {
    const auto rounded = amount.Round(2);
    if (!rounded || !(*rounded == amount)) {
        return std::nullopt;
    }
    std::string digits = rounded->ToString();
    const auto dot = digits.find('.');
    if (dot != std::string::npos) {
        digits.erase(dot, 1);
    }
    Cents cents = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), cents);
    if (error != std::errc() || end != digits.data() + digits.size() || cents > kLargest || cents < -kLargest) {
        return std::nullopt;
    }
    return cents;
}

std::optional<Cents> ParseCents(std::string_view text) {
    const auto amount = engine::Decimal::Parse(text);
    return amount ? ToCents(*amount) : std::nullopt;
}

engine::Decimal FromCents(Cents cents) {
    const auto amount = engine::Decimal::FromUnits(cents, 2);
    if (!amount) {
        throw std::logic_error("amount out of range");
    }
    return *amount;
}

std::string CentsText(Cents cents) { return FromCents(cents).ToString(); }

double CentsAsDouble(Cents cents) { return FromCents(cents).ToDouble(); }

}  // namespace sandbox
