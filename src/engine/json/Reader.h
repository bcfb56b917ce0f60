#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <simdjson.h>

#include "engine/Decimal.h"
#include "engine/json/DecodeResult.h"
#include "engine/json/Field.h"
#include "engine/json/Writer.h"

namespace engine::json {

// Reads JSON replies into records on simdjson's on-demand interface, in one pass and without a
// document tree. Members match by name in any order; unknown members are skipped; a member of
// the wrong kind (a text for a number, an integer outside its type, a byte above 255, null for a
// bool or a number) makes the whole text undecodable. Never throws.
//
// A record that declares `static constexpr bool JsonNullIsAbsent = true;` reads a member sent as
// null like an absent one: it keeps its default. Reply envelopes do, since a refusal carries
// "Data":null whatever the type of its data.
//
// A Reader keeps its parser and input buffer between texts, so that the 5-second session poll
// does not allocate them anew; use one per thread (Decode below does).
class Reader {
public:
    Reader() = default;
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    template <class T>
    DecodeResult<T> Decode(std::string_view text);

    // This thread's reader.
    static Reader& Shared();

private:
    using Value = simdjson::ondemand::value;

    bool Start(std::string_view text);
    bool AtEnd();
    bool Fail(std::string_view reason);
    std::string TakeError();
    static std::string IndexText(std::size_t index);
    // The JSON literal null with nothing but whitespace around it.
    static bool IsNullText(std::string_view text);
    template <class T>
    bool ReadValue(Value& value, T& out);
    template <class T>
    bool ReadInteger(Value& value, T& out);
    template <class T>
    bool ReadList(Value& value, std::vector<T>& out);
    bool ReadBytes(Value& value, std::vector<std::uint8_t>& out);
    bool ReadDecimal(Value& value, Decimal& out);
    template <class R>
    bool ReadRecord(Value& value, R& out);
    template <class R>
    int ReadMember(std::string_view key, Value& value, R& out, std::uint64_t& seen);

    simdjson::ondemand::parser _parser;
    simdjson::ondemand::document _document;
    std::vector<char> _buffer;
    std::string _error;
    // Members and indices from the failing value outwards, for the error text.
    std::vector<std::string> _path;
};

template <class R>
concept NullMeansAbsent = requires {
    requires R::JsonNullIsAbsent;
};

// Decodes a whole text into T (normally a record) with this thread's reader.
template <class T>
DecodeResult<T> Decode(std::string_view text) {
    return Reader::Shared().Decode<T>(text);
}

template <class T>
DecodeResult<T> Reader::Decode(std::string_view text) {
    _error.clear();
    _path.clear();

    DecodeResult<T> result;
    if (!Start(text)) {
        result.error = TakeError();
        return result;
    }
    // Decided on the text itself: simdjson's root null test looks one byte too far, so it takes
    // "nullx " for null and refuses "null\n".
    if (IsNullText(text)) {
        result.status = DecodeStatus::Null;
        return result;
    }
    Value root;
    if (_document.get_value().get(root)) {
        result.error = "expected a JSON object or array at the root";
        return result;
    }
    T value{};
    if (!ReadValue(root, value)) {
        result.error = TakeError();
        return result;
    }
    if (!AtEnd()) {
        result.error = "unexpected text after the JSON value";
        return result;
    }
    result.status = DecodeStatus::Decoded;
    result.value = std::move(value);
    return result;
}

template <class T>
bool Reader::ReadValue(Value& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        return !value.get_bool().get(out) || Fail("expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(value, number)) {
            return false;
        }
        // Values without a name are kept as their number.
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return !value.get_double().get(out) || Fail("expected a number");
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return ReadDecimal(value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // A null text reads as empty where the member cannot be null.
        bool isNull = false;
        if (!value.is_null().get(isNull) && isNull) {
            out.clear();
            return true;
        }
        std::string_view text;
        if (value.get_string().get(text)) {
            return Fail("expected a string");
        }
        out.assign(text);
        return true;
    } else if constexpr (IsOptional<T>) {
        bool isNull = false;
        if (value.is_null().get(isNull)) {
            return Fail("malformed value");
        }
        if (isNull) {
            out.reset();
            return true;
        }
        if (!ReadValue(value, out.emplace())) {
            out.reset();
            return false;
        }
        return true;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        return ReadBytes(value, out);
    } else if constexpr (IsVector<T>) {
        return ReadList(value, out);
    } else if constexpr (Record<T>) {
        return ReadRecord(value, out);
    } else {
        static_assert(!sizeof(T), "no JSON form for this type");
    }
}

template <class T>
bool Reader::ReadInteger(Value& value, T& out) {
    if constexpr (std::is_signed_v<T>) {
        std::int64_t number = 0;
        if (value.get_int64().get(number)) {
            return Fail("expected an integer");
        }
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
            return Fail("integer out of range");
        }
        out = static_cast<T>(number);
    } else {
        std::uint64_t number = 0;
        if (value.get_uint64().get(number)) {
            return Fail("expected a non-negative integer");
        }
        if (number > std::numeric_limits<T>::max()) {
            return Fail("integer out of range");
        }
        out = static_cast<T>(number);
    }
    return true;
}

template <class T>
bool Reader::ReadList(Value& value, std::vector<T>& out) {
    simdjson::ondemand::array array;
    if (value.get_array().get(array)) {
        return Fail("expected an array");
    }
    out.clear();
    for (auto element : array) {
        Value item;
        if (element.get(item)) {
            return Fail("malformed array");
        }
        if (!ReadValue(item, out.emplace_back())) {
            _path.push_back(IndexText(out.size() - 1));
            return false;
        }
    }
    return true;
}

template <class R>
bool Reader::ReadRecord(Value& value, R& out) {
    using L = Layout<R>;
    simdjson::ondemand::object object;
    if (value.get_object().get(object)) {
        return Fail("expected an object");
    }
    std::uint64_t seen = 0;
    for (auto entry : object) {
        simdjson::ondemand::field field;
        std::string_view key;
        if (std::move(entry).get(field) || field.unescaped_key().get(key)) {
            return Fail("malformed object");
        }
        if (ReadMember(key, field.value(), out, seen) < 0) {
            return false;
        }
    }
    if ((seen & L::requiredMask) != L::requiredMask) {
        for (std::size_t i = 0; i < L::count; ++i) {
            if ((L::requiredMask >> i & 1) && !(seen >> i & 1)) {
                std::string reason = "missing member ";
                reason.append(L::names[i]);
                return Fail(reason);
            }
        }
    }
    return true;
}

// 1 when key named a member and it was read, 0 for an unknown member (skipped), -1 on failure.
template <class R>
int Reader::ReadMember(std::string_view key, Value& value, R& out, std::uint64_t& seen) {
    using L = Layout<R>;
    int result = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto one = [&](auto index) {
            constexpr std::size_t i = decltype(index)::value;
            const auto& field = std::get<i>(L::all);
            if constexpr (NullMeansAbsent<R>) {
                bool isNull = false;
                if (!value.is_null().get(isNull) && isNull) {
                    seen |= std::uint64_t(1) << i;
                    result = 1;
                    return;
                }
            }
            if (!ReadValue(value, out.*(field.member))) {
                _path.emplace_back(field.name);
                result = -1;
            } else {
                seen |= std::uint64_t(1) << i;
                result = 1;
            }
        };
        (void)one;  // a record without members
        (void)((key == L::names[I] ? (one(std::integral_constant<std::size_t, I>{}), true) : false) || ...);
    }
    (std::make_index_sequence<L::count>{});
    return result;
}

}  // namespace engine::json
