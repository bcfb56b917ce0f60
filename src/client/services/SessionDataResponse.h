#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "client/services/GameOnlineUsersInfoMessage.h"
#include "client/services/GameSearchSuggestionMessage.h"
#include "client/services/GroupGameSessionMessage.h"
#include "client/services/MoneyStatusData.h"
#include "engine/json/Field.h"

// The session poll's reply: balances, the user's group game, players online per game and
// the bonus flags.
struct SessionDataResponse {
    std::optional<::GroupGameSessionMessage> GroupGameSession;
    std::optional<::RealMoneyStatus> RealMoneyStatus;
    std::optional<std::vector<::GameSearchSuggestionMessage>> GameSearchSuggestions;
    std::optional<std::vector<::GameOnlineUsersInfoMessage>> GamesOnlineUsersInfo;
    bool IsDepositGiftAllowed = false;
    double RegistrationGift = 0;

    static constexpr auto JsonFields() {
        using R = SessionDataResponse;
        using engine::json::Field;
        return std::tuple{Field{"GroupGameSession", &R::GroupGameSession},
                          Field{"RealMoneyStatus", &R::RealMoneyStatus},
                          Field{"GameSearchSuggestions", &R::GameSearchSuggestions},
                          Field{"GamesOnlineUsersInfo", &R::GamesOnlineUsersInfo},
                          Field{"IsDepositGiftAllowed", &R::IsDepositGiftAllowed},
                          Field{"RegistrationGift", &R::RegistrationGift}};
    }
};
