#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Decimal.h"
#include "engine/json/Field.h"

namespace engine::json {

// Writes values as compact JSON in the form the platform's services expect: every member
// written (empty ones as null, false or 0), no whitespace, the escapes of WriteString, doubles
// in their shortest round-trip form and decimals with their scale.
class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    template <class T>
    void Write(const T& value);

    // Escapes the quotation mark, backslash and solidus; control characters as \b \f \n \r \t or
    // \u00xx; UTF-16 surrogates (so each half of a character beyond U+FFFF) and U+FFFE, U+FFFF
    // as lower-case \uxxxx. Other characters go out as they are. Bytes that are not UTF-8 go out
    // as U+FFFD so that the body stays valid UTF-8.
    void WriteString(std::string_view text);
    // Shortest text that reads back to the same double; integral values have no fraction
    // (125, not 125.0). JSON has no form for NaN or infinity: those go out as null.
    void WriteDouble(double value);

private:
    template <class T>
    void WriteInteger(T value) {
        char buffer[24];
        auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        _out.append(buffer, end);
    }

    template <class R>
    void WriteMembers(const R& record);

    std::string& _out;
};

template <class>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class>
inline constexpr bool IsVector = false;
template <class T, class A>
inline constexpr bool IsVector<std::vector<T, A>> = true;

template <class T>
void Writer::Write(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        _out.append(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        WriteInteger(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        WriteInteger(value);
    } else if constexpr (std::is_same_v<T, double>) {
        WriteDouble(value);
    } else if constexpr (std::is_same_v<T, Decimal>) {
        _out.append(value.ToString());
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(value);
    } else if constexpr (IsOptional<T>) {
        if (value) {
            Write(*value);
        } else {
            _out.append("null");
        }
    } else if constexpr (IsVector<T>) {
        _out.push_back('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) {
                _out.push_back(',');
            }
            first = false;
            Write(item);
        }
        _out.push_back(']');
    } else if constexpr (Record<T>) {
        WriteMembers(value);
    } else {
        static_assert(!sizeof(T), "no JSON form for this type");
    }
}

template <class R>
void Writer::WriteMembers(const R& record) {
    using L = Layout<R>;
    _out.push_back('{');
    bool first = true;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto one = [&](const auto& field) {
            if (!first) {
                _out.push_back(',');
            }
            first = false;
            _out.push_back('"');
            _out.append(field.name);
            _out.append("\":");
            Write(record.*(field.member));
        };
        (void)one;  // a record without members
        (one(std::get<L::writeOrder[I]>(L::all)), ...);
    }
    (std::make_index_sequence<L::count>{});
    _out.push_back('}');
}

// The JSON text of a value; a record is the root object, with no type hint added.
template <class T>
std::string Encode(const T& value) {
    std::string out;
    Writer(out).Write(value);
    return out;
}

}  // namespace engine::json
