/*
 * Ties the JSON name RegistrationGift to the member that holds it, which starts at zero.
 */
#pragma once

#include <tuple>

#include "engine/json/Field.h"

// The registration bonus granted.
struct VerifyGiftCodeResponse {
    double RegistrationGift = 0;

    static constexpr auto JsonFields() {
        using R = VerifyGiftCodeResponse;
        using engine::json::Field;
        return std::tuple{Field{"RegistrationGift", &R::RegistrationGift}};
    }
};
