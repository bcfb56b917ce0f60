#pragma once

// Number and composite text formats with the rules of the invariant culture: "." decimal point,
// "," group separator in groups of three, "-" sign, "NaN", "Infinity", "-Infinity".
//
// Format strings:
// - empty or "G": the general form. Integers and decimals print all their digits (a decimal keeps
//   its scale: 2.50 stays "2.50"); a double prints its shortest round-trip digits; a float prints
//   at most 7 significant digits. Exponent form ("1E+15", "1E-05") when the decimal exponent is
//   at least max(15, digits) for a double (7 for a float) or below -4. "Gn": n significant digits.
// - "Fn" fixed, "Nn" fixed with groups (n decimals, default 2), "Dn" integers with at least n
//   digits (other values fall back to the general form), "R" the shortest round-trip form.
// - anything else is a custom pattern: "0" digit or zero, "#" digit if any, "." decimal point,
//   "," between digit places turns on grouping and right before the point divides by 1000,
//   "%" multiplies by 100, '...' and "..." literal text, "\" escapes one character, ";" separates
//   the positive, negative and zero sections; every other character is copied ("### ###").
// Doubles are rounded through 15 significant digits and floats through 7 before a fixed or custom
// format places its decimals, so 2.675 "F2" is "2.68" as written, not as stored in binary;
// rounding is half away from zero. A value that rounds to zero prints without a sign.
// Exponent patterns ("0.0E+00") are not supported: the E is copied as text.

#include "engine/Decimal.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine::text {

template <typename T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool> && !std::same_as<std::remove_cv_t<T>, char> &&
    !std::same_as<std::remove_cv_t<T>, wchar_t> && !std::same_as<std::remove_cv_t<T>, char8_t> &&
    !std::same_as<std::remove_cv_t<T>, char16_t> && !std::same_as<std::remove_cv_t<T>, char32_t>;

// One argument of a composite format: a number, a bool ("True"/"False") or a text. Texts and
// decimals are held by reference: an argument lives only for the call that formats it.
class FormatArg {
public:
    template <FormattableInteger T>
    FormatArg(T value) {  // NOLINT(google-explicit-constructor): arguments convert implicitly
        if constexpr (std::is_signed_v<T>) {
            _value = static_cast<std::int64_t>(value);
        } else {
            _value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(double value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(bool value) : _value(value) {}
    FormatArg(const Decimal& value) : _value(&value) {}
    FormatArg(char value) : _value(std::string_view(&_char, 1)), _char(value) {}
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(const char* value) : _value(std::string_view(value ? value : "")) {}
    FormatArg(const std::string& value) : _value(std::string_view(value)) {}

    FormatArg(const FormatArg&) = delete;
    FormatArg& operator=(const FormatArg&) = delete;

    std::string ToString(std::string_view format) const;

private:
    std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string_view, const Decimal*> _value;
    char _char = 0;
};

class NumberFormat {
public:
    template <FormattableInteger T>
    static std::string ToString(T value, std::string_view format = {}) {
        if constexpr (std::is_signed_v<T>) {
            return FormatSigned(static_cast<std::int64_t>(value), format);
        } else {
            return FormatUnsigned(static_cast<std::uint64_t>(value), format);
        }
    }
    static std::string ToString(double value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    // Exact: a decimal keeps its scale in the general form and rounds on its own digits.
    static std::string ToString(const Decimal& value, std::string_view format = {});

    // A decimal given by its text ("-1234.50": optional sign, digits, optional point and
    // digits); its scale is the number of digits after the point. None when the text is not
    // such a number.
    static std::optional<std::string> FormatDecimalText(std::string_view decimalText, std::string_view format = {});

    // "{index[,alignment][:format]}" items replaced by the formatted arguments; "{{" and "}}" are
    // braces. An item that is malformed or names a missing argument is kept as written, so the
    // mistake shows in the text instead of losing it.
    template <typename... Args>
    static std::string Compose(std::string_view pattern, const Args&... args) {
        return ComposeArgs(pattern, {FormatArg(args)...});
    }
    static std::string ComposeArgs(std::string_view pattern, std::initializer_list<FormatArg> args);

private:
    static std::string FormatSigned(std::int64_t value, std::string_view format);
    static std::string FormatUnsigned(std::uint64_t value, std::string_view format);
};

}  // namespace engine::text
