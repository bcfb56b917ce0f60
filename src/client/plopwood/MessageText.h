#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Vec3.h"
#include "engine/json/Field.h"
#include "engine/json/Reader.h"

// The JSON form of the bubble-shooter messages: members in the record's own order, no white
// space, integers as numbers, a position as {"x":..,"y":..,"z":..}. Reading takes members by
// name and leaves a missing one at 0 or "".
class MessageText {
public:
    MessageText& Int(std::string_view name, int value);
    MessageText& Text(std::string_view name, std::string_view value);
    MessageText& Position(std::string_view name, engine::Vec3 value);
    MessageText& Path(std::string_view name, const std::vector<engine::Vec3>& points);
    std::string Take();

    // A position as read; non-finite values are kept for the receiver to refuse.
    struct WirePosition {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        static constexpr auto JsonFields() {
            using R = WirePosition;
            using engine::json::Field;
            return std::tuple{Field{"x", &R::x}, Field{"y", &R::y}, Field{"z", &R::z}};
        }
        engine::Vec3 ToVec3() const;
    };

    // The record read from text, or none (why in error).
    template <class T>
    static std::optional<T> Read(std::string_view text, std::string* error) {
        auto result = engine::json::Decode<T>(text);
        if (!result.Decoded() || !result.value) {
            if (error) *error = result.IsNull() ? "the message is null" : result.error;
            return std::nullopt;
        }
        return std::move(result.value);
    }

private:
    void Name(std::string_view name);
    void Number(float value);
    void Quoted(std::string_view text);
    std::string _out = "{";
};
