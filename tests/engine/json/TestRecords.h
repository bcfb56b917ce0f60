/*
 * Holds the records that the reader and writer tests share. Each lists its members in JsonFields()
 * as a tuple of names and member pointers, and the codec works from that list. The order in the
 * tuple does not decide the order in the output, which the writer sorts. Defaults set here appear
 * in the tests' expected texts, so the two have to change together.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Decimal.h"
#include "engine/json/Field.h"

// Small records shaped like the platform's messages, for the codec tests.
namespace testrecords {

using engine::json::Field;
using engine::json::Presence;

// There is no enumerator for 0, so Player sets Play as its default explicitly.
enum class Kind : std::int32_t { Play = 1, Real = 2 };

struct Flags {
    bool IsWebMobile = false;
    bool IsWeb = false;
    // Starts as true, unlike the other flags, so a default that is not zero shows up in encoded
    // text.
    bool IsNativeMobile = true;
    bool IsIPhone = false;
    static constexpr auto JsonFields() {
        using R = Flags;
        return std::tuple{Field{"IsWebMobile", &R::IsWebMobile}, Field{"IsWeb", &R::IsWeb},
                          Field{"IsNativeMobile", &R::IsNativeMobile}, Field{"IsIPhone", &R::IsIPhone}};
    }
};

// JsonFields() here hides the one in Flags, so JsonBase is what leads the codec to the inherited
// members.
template <class T>
struct Wrapped : Flags {
    using JsonBase = Flags;
    std::optional<T> Data;
    static constexpr auto JsonFields() { return std::tuple{Field{"Data", &Wrapped::Data}}; }
};

struct Player {
    std::optional<std::string> UserName;
    double Score = 0;
    // Travels as an array of numbers from 0 to 255; a string is refused.
    std::optional<std::vector<std::uint8_t>> Picture;
    bool IsComp = false;
    Kind Status = Kind::Play;
    static constexpr auto JsonFields() {
        using R = Player;
        return std::tuple{Field{"UserName", &R::UserName}, Field{"Score", &R::Score}, Field{"Picture", &R::Picture},
                          Field{"IsComp", &R::IsComp}, Field{"Status", &R::Status}};
    }
};

struct Table {
    engine::Decimal BuyIn;
    std::int32_t RoomSize = 0;
    std::int64_t Version = 0;
    std::optional<std::string> GameId;
    // Not optional, unlike GameId: an empty one is written as "" and not as null.
    std::string Region;
    std::optional<std::vector<Player>> Players;
    std::optional<std::vector<std::int32_t>> Instructions;
    std::optional<Player> Host;
    std::optional<std::vector<engine::Decimal>> Prizes;
    static constexpr auto JsonFields() {
        using R = Table;
        return std::tuple{Field{"BuyIn", &R::BuyIn},
                          Field{"RoomSize", &R::RoomSize},
                          Field{"Version", &R::Version},
                          Field{"GameId", &R::GameId},
                          Field{"Region", &R::Region},
                          Field{"Players", &R::Players},
                          Field{"Instructions", &R::Instructions},
                          Field{"Host", &R::Host},
                          Field{"Prizes", &R::Prizes}};
    }
};

// A bare reply: every member must be present.
struct Report {
    bool Done = false;
    std::vector<double> Scores;
    std::int32_t Code = 0;
    static constexpr auto JsonFields() {
        using R = Report;
        using enum Presence;
        return std::tuple{Field{"Done", &R::Done, Required}, Field{"Scores", &R::Scores, Required},
                          Field{"Code", &R::Code, Required}};
    }
};

// The edge case of a record without members, written as "{}".
struct Empty {
    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace testrecords
