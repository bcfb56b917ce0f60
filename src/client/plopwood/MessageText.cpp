/*
 * Builds message text by appending members to one string that starts as an opening brace. Each
 * public writer adds a name and a value and returns the object for chaining, and Take closes the
 * brace.
 */
#include "client/plopwood/MessageText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

MessageText& MessageText::Int(std::string_view name, int value) {
    Name(name);
    _out += std::to_string(value);
    return *this;
}

MessageText& MessageText::Text(std::string_view name, std::string_view value) {
    Name(name);
    Quoted(value);
    return *this;
}

MessageText& MessageText::Position(std::string_view name, engine::Vec3 value) {
    Name(name);
    _out += "{\"x\":";
    Number(value.x);
    _out += ",\"y\":";
    Number(value.y);
    _out += ",\"z\":";
    Number(value.z);
    _out += '}';
    return *this;
}

MessageText& MessageText::Path(std::string_view name, const std::vector<engine::Vec3>& points) {
    Name(name);
    _out += '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) _out += ',';
        _out += "{\"x\":";
        Number(points[i].x);
        _out += ",\"y\":";
        Number(points[i].y);
        _out += ",\"z\":";
        Number(points[i].z);
        _out += '}';
    }
    _out += ']';
    return *this;
}

std::string MessageText::Take() {
    _out += '}';
    // The text is moved out, so the writer is spent after this call.
    return std::move(_out);
}

void MessageText::Name(std::string_view name) {
    // A size of 1 means just the opening brace, so the first member gets no comma: row 3 then
    // column 4 gives {"row":3,"column":4}.
    if (_out.size() > 1) _out += ',';
    Quoted(name);
    _out += ':';
}

void MessageText::Number(float value) {
    // JSON has no form for infinities or NaN; such a point is never sent (the sender checks), 0 keeps
    // the text valid.
    if (!std::isfinite(value)) value = 0.0f;
    if (value == 0.0f) value = 0.0f;  // no "-0"
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark stays a point, and it writes no terminator,
    // hence the append up to end.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    _out.append(buffer, end);
}

void MessageText::Quoted(std::string_view text) {
    _out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and look like control
        // characters; unsigned, they are copied through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            _out += '\\';
            _out += c;
        } else if (c == '\n') {
            _out += "\\n";
        } else if (u < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            _out += escape;
        } else {
            _out += c;
        }
    }
    _out += '"';
}

engine::Vec3 MessageText::WirePosition::ToVec3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}
