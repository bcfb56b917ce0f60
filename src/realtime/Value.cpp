/*
 * Turns room values and their type tags into readable text, and compares values. Describe visits
 * the variant with a Describer, whose overloads give each alternative its notation. Containers go
 * through Join, which calls back into Describe for nested values, so the text is built depth first
 * and the recursion goes as deep as the nesting.
 */
#include "realtime/Value.h"

#include <cstdio>

namespace realtime {

// The switch has no default, so a compiler can warn about an enumerator without a case. The return
// after it serves a number cast to ValueType that matches no enumerator.
const char* ToString(ValueType type) {
    switch (type) {
        case ValueType::Null:
            return "null";
        case ValueType::Bool:
            return "bool";
        case ValueType::Byte:
            return "byte";
        case ValueType::Int:
            return "int";
        case ValueType::Long:
            return "long";
        case ValueType::Float:
            return "float";
        case ValueType::Double:
            return "double";
        case ValueType::Text:
            return "text";
        case ValueType::Bytes:
            return "bytes";
        case ValueType::Array:
            return "array";
        case ValueType::IntArray:
            return "int array";
        case ValueType::FloatArray:
            return "float array";
        case ValueType::Table:
            return "table";
        case ValueType::ByteTable:
            return "byte table";
    }
    return "unknown";
}

// Both sides must hold the same alternative: Int 1 differs from Long 1. A NaN inside makes a value
// unequal even to itself.
bool Value::operator==(const Value& other) const { return _v == other._v; }

namespace {

// Nine significant digits tell any two floats apart but can round a double. 0.1f comes out as
// 0.100000001 and 2.0 as plain 2.
std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// An empty range gives just the two brackets.
template <class Range, class Fn>
std::string Join(const Range& range, const char* open, const char* close, Fn fn) {
    std::string out = open;
    bool first = true;
    for (const auto& item : range) {
        if (!first) out += ", ";
        first = false;
        out += fn(item);
    }
    return out + close;
}

// The marks show the type: 5 is written 5b as a Byte, 5 as an Int and 5L as a Long. A Double has
// no mark, so 2.0 reads like Int 2.
struct Describer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(std::uint8_t v) const { return std::to_string(v) + "b"; }
    std::string operator()(std::int32_t v) const { return std::to_string(v); }
    std::string operator()(std::int64_t v) const { return std::to_string(v) + "L"; }
    std::string operator()(float v) const { return Number(v) + "f"; }
    std::string operator()(double v) const { return Number(v); }
    std::string operator()(const std::string& v) const { return '"' + v + '"'; }
    std::string operator()(const Bytes& v) const { return "bytes[" + std::to_string(v.size()) + "]"; }
    std::string operator()(const Array& v) const {
        return Join(v, "[", "]", [](const Value& x) { return Describe(x); });
    }
    std::string operator()(const IntArray& v) const {
        return Join(v, "i[", "]", [](std::int32_t x) { return std::to_string(x); });
    }
    std::string operator()(const FloatArray& v) const {
        return Join(v, "f[", "]", [](float x) { return Number(x); });
    }
    std::string operator()(const Table& v) const {
        return Join(v, "{", "}", [](const auto& kv) { return '"' + kv.first + "\": " + Describe(kv.second); });
    }
    std::string operator()(const ByteTable& v) const {
        return Join(v, "{", "}", [](const auto& kv) { return std::to_string(kv.first) + ": " + Describe(kv.second); });
    }
};

}  // namespace

std::string Describe(const Value& value) { return std::visit(Describer{}, value.Raw()); }

}  // namespace realtime
