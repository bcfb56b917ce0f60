/*
 * Turns decimals into the cashier's texts and reads integers and dates back from text. The parsers
 * trim first, then check strictly and return nullopt as soon as one part does not fit, so a caller
 * never gets a half-read value. No function keeps state between calls.
 */
#include "client/ui/cashier/CashierText.h"

#include <charconv>
#include <cmath>

#include "engine/text/NumberFormat.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Exactly count digits at text[at...], as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    // SortableDate relies on this check: it may ask for digits past the end of a short text and
    // gets nullopt.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table holds 28 for February, so leap years are decided first. The month indexes the
    // table and must already be 1 to 12.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string CashierText::Whole(const engine::Decimal& value) {
    return engine::text::NumberFormat::ToString(value, "F0");
}

std::string CashierText::TwoDecimals(const engine::Decimal& value) {
    return engine::text::NumberFormat::ToString(value, "F2");
}

std::string CashierText::Plain(const engine::Decimal& value) {
    std::string text = value.ToString();
    // Without this return, the loop below would strip "100" down to "1".
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string CashierText::Plain(double value) { return engine::text::NumberFormat::ToString(value); }

std::optional<std::int32_t> CashierText::ParseInt32(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so the plus is removed by hand; "+-5" is refused here,
    // or it would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", which from_chars reads as 12; the error covers values such as
    // 2147483648.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

double CashierText::FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

std::optional<std::int64_t> CashierText::SortableDate(std::string_view text) {
    text = Trim(text);
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;  // in microseconds
    std::size_t at = 10;
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
        const auto h = Digits(text, at + 1, 2);
        const auto m = Digits(text, at + 4, 2);
        // text[at + 3] may be read only after m was found, because its digits reach beyond that
        // position.
        if (!h || !m || text[at + 3] != ':' || *h > 23 || *m > 59) return std::nullopt;
        hour = *h;
        minute = *m;
        at += 6;
        if (at < text.size() && text[at] == ':') {
            const auto s = Digits(text, at + 1, 2);
            if (!s || *s > 59) return std::nullopt;
            second = *s;
            at += 3;
            if (at < text.size() && text[at] == '.') {
                ++at;
                std::size_t digits = 0;
                for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
                    // Digits after the sixth are consumed but dropped: ".1234567" gives 123456,
                    // and ".5" is padded below to 500000.
                    if (digits < 6) fraction = fraction * 10 + (text[at] - '0');
                }
                if (digits == 0) return std::nullopt;
                for (; digits < 6; ++digits) fraction *= 10;
            }
        }
        if (at < text.size() && text[at] == 'Z') ++at;
        if (at != text.size()) return std::nullopt;
    }
    // Every month gets 31 slots, so the order holds but differences are not elapsed time:
    // 2024-01-31 gives 752990 and 2024-02-01 gives 752991, while 2024-04-30 and 2024-05-01 lie two
    // apart.
    const std::int64_t days = (static_cast<std::int64_t>(*year) * 12 + *month) * 31 + *day;
    return ((days * 24 + hour) * 60 + minute) * 60'000'000LL + second * 1'000'000LL + fraction;
}
