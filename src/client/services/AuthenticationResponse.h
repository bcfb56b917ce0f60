/*
 * Collects the outcome of a login or registration: the session, the user's data, both money states
 * and the flags around them.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "client/services/MoneyStatusData.h"
#include "client/services/UserData.h"
#include "engine/json/Field.h"

// Reply data of a login and of a registration.
struct AuthenticationResponse {
    double RegistrationGift = 0;
    bool RegisteredToARealMoneyGame = false;
    std::optional<std::string> SessionId;
    // Starts false, so a response object that was never filled does not count as a login.
    bool Authenticated = false;
    // The leading :: is needed because the member has the same name as its type; inside the struct
    // the plain name would mean the member. The two money states below follow the same pattern.
    std::optional<::UserData> UserData;
    std::optional<::PlayMoneyStatus> PlayMoneyStatus;
    std::optional<::RealMoneyStatus> RealMoneyStatus;
    bool IsValidForRealMoney = false;
    // Kept as the text received; code that compares times has to parse it first.
    std::optional<std::string> LastTimeFreeChipsCollected;
    bool DepositGiftAllowed = false;

    static constexpr auto JsonFields() {
        using R = AuthenticationResponse;
        using engine::json::Field;
        return std::tuple{Field{"RegistrationGift", &R::RegistrationGift},
                          Field{"RegisteredToARealMoneyGame", &R::RegisteredToARealMoneyGame},
                          Field{"SessionId", &R::SessionId},
                          Field{"Authenticated", &R::Authenticated},
                          Field{"UserData", &R::UserData},
                          Field{"PlayMoneyStatus", &R::PlayMoneyStatus},
                          Field{"RealMoneyStatus", &R::RealMoneyStatus},
                          Field{"IsValidForRealMoney", &R::IsValidForRealMoney},
                          Field{"LastTimeFreeChipsCollected", &R::LastTimeFreeChipsCollected},
                          Field{"DepositGiftAllowed", &R::DepositGiftAllowed}};
    }
};
