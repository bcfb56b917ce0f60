#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/Decimal.h"

// A record describes its JSON members once, as a table that both the writer and the reader use:
//
//   struct Service {
//       std::string Name;
//       std::string Port;
//       static constexpr auto JsonFields() {
//           using R = Service;
//           return std::tuple{engine::json::Field{"Name", &R::Name}, engine::json::Field{"Port", &R::Port}};
//       }
//   };
//
// A record that extends another names it as `using JsonBase = Base;`: the base's members are
// written first, then the record's own. Within one record the members are written in ordinal
// order of their names, whatever order the table lists them in.
namespace engine::json {

// Optional members keep their default when absent from a reply; a reply without a required
// member does not decode.
enum class Presence { Optional, Required };

template <class R, class M>
struct Field {
    constexpr Field(std::string_view fieldName, M R::*fieldMember, Presence fieldPresence = Presence::Optional)
        : name(fieldName), member(fieldMember), required(fieldPresence == Presence::Required) {}

    std::string_view name;
    M R::*member;
    bool required;
};

template <class T>
concept Record = requires {
    T::JsonFields();
};

template <class T>
concept DerivedRecord = Record<T> && requires {
    typename T::JsonBase;
};

// The member type for a value that may be absent on the wire: texts, lists and records become
// optional (null when empty), while bools, numbers, enumerations and decimals stay plain and
// default to false or 0. Envelopes use it for their `Data`.
template <class T>
using NullableOf =
    std::conditional_t<std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Decimal>, T, std::optional<T>>;

namespace detail {

constexpr bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

template <class Tuple, std::size_t... I>
constexpr auto NamesOf(const Tuple& fields, std::index_sequence<I...>) {
    return std::array<std::string_view, sizeof...(I)>{std::get<I>(fields).name...};
}

template <class Tuple, std::size_t... I>
constexpr auto RequiredOf(const Tuple& fields, std::index_sequence<I...>) {
    return std::array<bool, sizeof...(I)>{std::get<I>(fields).required...};
}

}  // namespace detail

// Every member of a record, its base's first, with the order in which the writer emits them.
template <Record R>
struct Layout {
    static constexpr auto own = R::JsonFields();
    static constexpr std::size_t ownCount = std::tuple_size_v<std::remove_cv_t<decltype(own)>>;

    static constexpr auto BaseFields() {
        if constexpr (DerivedRecord<R>) {
            return Layout<typename R::JsonBase>::all;
        } else {
            return std::tuple<>{};
        }
    }
    static constexpr auto all = std::tuple_cat(BaseFields(), own);
    static constexpr std::size_t count = std::tuple_size_v<std::remove_cv_t<decltype(all)>>;
    static constexpr std::size_t baseCount = count - ownCount;
    static_assert(count <= 64, "a record has at most 64 members with its bases");

    static constexpr auto names = detail::NamesOf(all, std::make_index_sequence<count>{});

    // Indices into `all`: the base's order, then the own members sorted by name.
    static constexpr std::array<std::size_t, count> writeOrder = [] {
        std::array<std::size_t, count> order{};
        if constexpr (DerivedRecord<R>) {
            for (std::size_t i = 0; i < baseCount; ++i) {
                order[i] = Layout<typename R::JsonBase>::writeOrder[i];
            }
        }
        for (std::size_t i = baseCount; i < count; ++i) {
            order[i] = i;
        }
        for (std::size_t i = baseCount + 1; i < count; ++i) {
            for (std::size_t j = i; j > baseCount && names[order[j]] < names[order[j - 1]]; --j) {
                std::swap(order[j], order[j - 1]);
            }
        }
        return order;
    }();

    static constexpr std::uint64_t requiredMask = [] {
        auto required = detail::RequiredOf(all, std::make_index_sequence<count>{});
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (required[i]) {
                mask |= std::uint64_t(1) << i;
            }
        }
        return mask;
    }();

    static constexpr bool NamesAreValid() {
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i].empty()) {
                return false;
            }
            for (char c : names[i]) {
                if (!detail::IsNameChar(c)) {
                    return false;
                }
            }
            for (std::size_t j = 0; j < i; ++j) {
                if (names[i] == names[j]) {
                    return false;
                }
            }
        }
        return true;
    }
    // Names are written without escaping, and a reply member must map to one field only.
    static_assert(NamesAreValid(), "member names must be unique identifiers");
};

}  // namespace engine::json
