#include "engine/json/Reader.h"

#include <algorithm>
#include <cstring>

namespace engine::json {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

Reader& Reader::Shared() {
    // Scratch only (parser and buffer): nothing of one text is kept for the next.
    thread_local Reader reader;
    return reader;
}

bool Reader::Start(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), IsSpace)) {
        return Fail("empty text");
    }
    // simdjson reads a few bytes past the end; the copy carries that padding.
    std::size_t capacity = text.size() + simdjson::SIMDJSON_PADDING;
    if (_buffer.size() < capacity) {
        _buffer.resize(capacity);
    }
    std::memcpy(_buffer.data(), text.data(), text.size());
    std::memset(_buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    auto error = _parser.iterate(_buffer.data(), text.size(), _buffer.size()).get(_document);
    if (error) {
        return Fail(std::string("not JSON: ") + simdjson::error_message(error));
    }
    return true;
}

bool Reader::AtEnd() {
    const char* location = nullptr;
    // current_location fails exactly when every token has been consumed.
    return _document.current_location().get(location) != simdjson::SUCCESS;
}

bool Reader::Fail(std::string_view reason) {
    _error.assign(reason);
    return false;
}

std::string Reader::TakeError() {
    std::string text;
    for (auto it = _path.rbegin(); it != _path.rend(); ++it) {
        if (!text.empty() && it->front() != '[') {
            text.push_back('.');
        }
        text.append(*it);
    }
    if (!text.empty()) {
        text.append(": ");
    }
    text.append(_error);
    return text;
}

bool Reader::IsNullText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text == "null";
}

std::string Reader::IndexText(std::size_t index) {
    std::string text = "[";
    text.append(std::to_string(index));
    text.push_back(']');
    return text;
}

namespace {

// One element of a byte array: text[0..length) must be 1 to 3 digits without a leading zero and
// at most 255. Reads up to three bytes whatever the length (the input is padded).
inline bool ParseByte(const char* text, std::size_t length, std::uint8_t& byte) {
    unsigned c0 = static_cast<unsigned char>(text[0]) - unsigned('0');
    unsigned c1 = static_cast<unsigned char>(text[1]) - unsigned('0');
    unsigned c2 = static_cast<unsigned char>(text[2]) - unsigned('0');
    unsigned d0 = c0 < 10;
    unsigned d1 = d0 & (c1 < 10);
    unsigned d2 = d1 & (c2 < 10);
    std::size_t digits = d0 + d1 + d2;
    // Weights looked up by length, so that the random digit counts of image data cost no jumps.
    static constexpr unsigned Weight0[4] = {0, 1, 10, 100};
    static constexpr unsigned Weight1[4] = {0, 0, 1, 10};
    static constexpr unsigned Weight2[4] = {0, 0, 0, 1};
    std::size_t index = length & 3;
    unsigned value = c0 * Weight0[index] + c1 * Weight1[index] + c2 * Weight2[index];
    byte = static_cast<std::uint8_t>(value);
    return length >= 1 && length <= 3 && digits >= length && value <= 255 && !(length > 1 && c0 == 0);
}

// Bit i set where block[i] is a comma, for 64 bytes (eight bytes at a time, by word arithmetic).
inline std::uint64_t CommaMask(const char* block) {
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t mask = 0;
    for (int word = 0; word < 8; ++word) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, block + word * 8, 8);
        std::uint64_t x = bytes ^ 0x2C2C2C2C2C2C2C2CULL;
        // The high bit of each byte that was zero after the xor, exactly (no borrow between bytes).
        std::uint64_t zero = ~(((x & Low7) + Low7) | x | Low7);
        // Gather the eight high bits into one byte.
        std::uint64_t bits = ((zero >> 7) * 0x0102040810204080ULL) >> 56;
        mask |= bits << (word * 8);
    }
    return mask;
}

// The usual form, digits and commas only ("[0,255,7]" between the brackets). The separators of
// 64 bytes at a time are found first, so that each element is parsed independently of the one
// before it. False for anything else (spaces included); the caller then takes the careful road.
bool ParseCompactBytes(const char* begin, const char* end, std::uint8_t* out, std::size_t& count) {
    std::size_t written = 0;
    const char* start = begin;
    for (const char* block = begin; block < end; block += 64) {
        std::size_t size = std::min<std::size_t>(64, static_cast<std::size_t>(end - block));
        std::uint64_t commas = CommaMask(block);
        if (size < 64) {
            commas &= (std::uint64_t(1) << size) - 1;
        }
        while (commas != 0) {
            const char* comma = block + __builtin_ctzll(commas);
            if (!ParseByte(start, static_cast<std::size_t>(comma - start), out[written])) {
                return false;
            }
            ++written;
            start = comma + 1;
            commas &= commas - 1;
        }
    }
    if (!ParseByte(start, static_cast<std::size_t>(end - start), out[written])) {
        return false;
    }
    count = written + 1;
    return true;
}

}  // namespace

bool Reader::ReadBytes(Value& value, std::vector<std::uint8_t>& out) {
    simdjson::ondemand::array array;
    std::string_view raw;
    if (value.get_array().get(array) || array.raw_json().get(raw)) {
        return Fail("expected an array of bytes");
    }
    // Pictures arrive as tens of thousands of small numbers: a pass over the array's own text is
    // several times faster than taking each element through the iterator. The text lies in our
    // padded buffer, so reading a few bytes past an element is safe.
    const char* at = raw.data() + 1;  // past '['
    const char* end = raw.data() + raw.size();
    while (end > at && IsSpace(end[-1])) {
        --end;
    }
    if (end == at || end[-1] != ']') {
        return Fail("expected an array of bytes");
    }
    --end;
    while (at < end && IsSpace(*at)) {
        ++at;
    }
    out.clear();
    if (at == end) {
        return true;
    }
    // Every element takes a digit and a separator at least.
    out.resize(static_cast<std::size_t>(end - at) / 2 + 1);
    std::size_t count = 0;
    if (ParseCompactBytes(at, end, out.data(), count)) {
        out.resize(count);
        out.shrink_to_fit();
        return true;
    }
    // Spaces between elements, or an element that is no byte (which this pass then names).
    count = 0;
    while (true) {
        const char* start = at;
        while (at < end && *at >= '0' && *at <= '9') {
            ++at;
        }
        bool elementEnds = at == end || *at == ',' || IsSpace(*at);
        if (!elementEnds || !ParseByte(start, static_cast<std::size_t>(at - start), out[count])) {
            break;
        }
        ++count;
        while (at < end && IsSpace(*at)) {
            ++at;
        }
        if (at == end) {
            out.resize(count);
            out.shrink_to_fit();
            return true;
        }
        if (*at != ',') {
            break;
        }
        ++at;
        while (at < end && IsSpace(*at)) {
            ++at;
        }
    }
    _path.push_back(IndexText(count));
    out.clear();
    return Fail("expected a byte (0 to 255)");
}

bool Reader::ReadDecimal(Value& value, Decimal& out) {
    simdjson::ondemand::json_type type{};
    if (value.type().get(type) || type != simdjson::ondemand::json_type::number) {
        return Fail("expected a number");
    }
    std::string_view raw = value.raw_json_token();
    // The raw token runs up to the next token, spaces included.
    while (!raw.empty() && IsSpace(raw.back())) {
        raw.remove_suffix(1);
    }
    std::optional<Decimal> parsed = Decimal::Parse(raw);
    if (!parsed) {
        return Fail("decimal out of range or malformed");
    }
    // Consume the token so that the iterator moves past it.
    simdjson::error_code ignored = value.get_double().error();
    (void)ignored;
    out = *parsed;
    return true;
}

}  // namespace engine::json
