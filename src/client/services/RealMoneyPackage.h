#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One deposit package; every member, amounts included, is a text on the wire.
struct RealMoneyPackage {
    std::optional<std::string> PayPalAmount;
    std::optional<std::string> Id;
    std::optional<std::string> Amount;
    std::optional<std::string> Price;
    std::optional<std::string> ImageUrl;

    static constexpr auto JsonFields() {
        using R = RealMoneyPackage;
        using engine::json::Field;
        return std::tuple{Field{"PayPalAmount", &R::PayPalAmount}, Field{"Id", &R::Id}, Field{"Amount", &R::Amount},
                          Field{"Price", &R::Price}, Field{"ImageUrl", &R::ImageUrl}};
    }
};
