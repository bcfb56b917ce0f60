#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace realtime {

class Value;

using Bytes = std::vector<std::uint8_t>;
using Array = std::vector<Value>;
using IntArray = std::vector<std::int32_t>;
using FloatArray = std::vector<float>;
using Table = std::map<std::string, Value>;
using ByteTable = std::map<std::uint8_t, Value>;

// The order is the wire tag (see Protocol.h); append only.
enum class ValueType : std::uint8_t {
    Null = 0,
    Bool,
    Byte,
    Int,
    Long,
    Float,
    Double,
    Text,
    Bytes,
    Array,
    IntArray,
    FloatArray,
    Table,
    ByteTable,
};

const char* ToString(ValueType type);

// One typed value of the room protocol: what events carry and what properties hold.
class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, std::int64_t, float, double,
                                 std::string, realtime::Bytes, realtime::Array, realtime::IntArray,
                                 realtime::FloatArray, realtime::Table, realtime::ByteTable>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : _v(v) {}
    Value(std::uint8_t v) : _v(v) {}
    Value(std::int32_t v) : _v(v) {}
    Value(std::int64_t v) : _v(v) {}
    Value(float v) : _v(v) {}
    Value(double v) : _v(v) {}
    // Without this a literal would pick the bool constructor.
    Value(const char* v) : _v(std::string(v)) {}
    Value(std::string_view v) : _v(std::string(v)) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(realtime::Bytes v) : _v(std::move(v)) {}
    Value(realtime::Array v) : _v(std::move(v)) {}
    Value(realtime::IntArray v) : _v(std::move(v)) {}
    Value(realtime::FloatArray v) : _v(std::move(v)) {}
    Value(realtime::Table v) : _v(std::move(v)) {}
    Value(realtime::ByteTable v) : _v(std::move(v)) {}

    ValueType Type() const { return static_cast<ValueType>(_v.index()); }
    bool IsNull() const { return _v.index() == 0; }

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(_v);
    }
    // Null when the value holds another type.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&_v);
    }
    template <class T>
    T* TryGet() {
        return std::get_if<T>(&_v);
    }

    const Storage& Raw() const { return _v; }

    bool operator==(const Value& other) const;

private:
    Storage _v;
};

// A short readable form for logs and test failures.
std::string Describe(const Value& value);

}  // namespace realtime
