/*
 * Defines the records for looking back at finished business: games played, deposits and
 * withdrawals. Game history is paged, with a request that carries a start and a size and a reply
 * that carries items and a total. The deposit and withdrawal records each describe a single
 * transaction. A game item can embed the whole lobby session record, so a change to that record in
 * LobbyMessages.h changes the history on the wire too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sandbox/wire/LobbyMessages.h"

namespace sandbox::wire {

// Both numbers are signed and have no bounds here, so a negative or very large value arrives as it
// was sent; limits belong to the code that selects the records.
struct GetGamesSessionsHistoryRequest {
    std::int32_t PageSize = 0;
    std::int32_t StartIndex = 0;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = GetGamesSessionsHistoryRequest;
        return std::tuple{Field{"PageSize", &R::PageSize}, Field{"StartIndex", &R::StartIndex},
                          Field{"UserId", &R::UserId}};
    }
};

struct GameSessionHistoryItem {
    std::optional<std::string> AccountStateAfter;
    // A double, while the BuyIn inside the embedded session is a Decimal. The same stake thus
    // appears twice in two types, and 0.1 is exact in only one of them, so convert before
    // comparing.
    double BuyIn = 0;
    std::optional<std::string> DateTime;
    std::optional<std::string> GameId;
    std::optional<std::string> GameName;
    // The wire:: qualifier is needed because the member has the name of its type; without it the
    // name would change meaning within the class and compilers may reject it.
    std::optional<wire::GroupGameSessionMessage> GroupGameSessionMessage;
    std::int32_t RoomSize = 0;
    double TablePrize = 0;
    double UserProfit = 0;
    std::int32_t WinningStatus = 0;
    static constexpr auto JsonFields() {
        using R = GameSessionHistoryItem;
        return std::tuple{Field{"AccountStateAfter", &R::AccountStateAfter},
                          Field{"BuyIn", &R::BuyIn},
                          Field{"DateTime", &R::DateTime},
                          Field{"GameId", &R::GameId},
                          Field{"GameName", &R::GameName},
                          Field{"GroupGameSessionMessage", &R::GroupGameSessionMessage},
                          Field{"RoomSize", &R::RoomSize},
                          Field{"TablePrize", &R::TablePrize},
                          Field{"UserProfit", &R::UserProfit},
                          Field{"WinningStatus", &R::WinningStatus}};
    }
};

struct GameSessionHistoryResponse {
    std::vector<GameSessionHistoryItem> GameSessionHistoryItems;
    // Set separately from the list and not derived from its length: a page of 10 items out of 57
    // records carries 57 here.
    std::int32_t TotalNumOfRecords = 0;
    static constexpr auto JsonFields() {
        using R = GameSessionHistoryResponse;
        return std::tuple{Field{"GameSessionHistoryItems", &R::GameSessionHistoryItems},
                          Field{"TotalNumOfRecords", &R::TotalNumOfRecords}};
    }
};

// Despite its name this is one transaction, with no list or total as in
// GameSessionHistoryResponse. ChipsCount and Price are separate texts here, where the withdrawal
// record has a single Amount.
struct DepositTransactionHistoryResponse {
    std::optional<std::string> ChipsCount;
    std::optional<std::string> Comment;
    std::optional<std::string> DateTimeHandled;
    std::optional<std::string> DateTimeRequested;
    std::optional<std::string> Id;
    // Raw bytes; the optional keeps "no image" apart from an image of zero bytes.
    std::optional<std::vector<std::uint8_t>> Image;
    std::optional<std::string> PaymentMethod;
    std::optional<std::string> Price;
    // False is also the starting value, so this flag alone cannot tell a refused transaction from
    // one not handled yet.
    bool Succeeded = false;
    std::optional<std::string> UserId;
    static constexpr auto JsonFields() {
        using R = DepositTransactionHistoryResponse;
        return std::tuple{Field{"ChipsCount", &R::ChipsCount},
                          Field{"Comment", &R::Comment},
                          Field{"DateTimeHandled", &R::DateTimeHandled},
                          Field{"DateTimeRequested", &R::DateTimeRequested},
                          Field{"Id", &R::Id},
                          Field{"Image", &R::Image},
                          Field{"PaymentMethod", &R::PaymentMethod},
                          Field{"Price", &R::Price},
                          Field{"Succeeded", &R::Succeeded},
                          Field{"UserId", &R::UserId}};
    }
};

// Shares most members with the deposit record but no base type, so a change meant for both has to
// be made in each struct and in each JsonFields.
struct WithdrawTransactionHistoryResponse {
    std::optional<std::string> Amount;
    std::optional<std::string> Comment;
    std::optional<std::string> DateTimeHandled;
    std::optional<std::string> DateTimeRequested;
    std::optional<std::string> Id;
    std::optional<std::vector<std::uint8_t>> Image;
    std::optional<std::string> PaymentMethod;
    bool Succeeded = false;
    std::optional<std::string> UserId;
    static constexpr auto JsonFields() {
        using R = WithdrawTransactionHistoryResponse;
        return std::tuple{Field{"Amount", &R::Amount},
                          Field{"Comment", &R::Comment},
                          Field{"DateTimeHandled", &R::DateTimeHandled},
                          Field{"DateTimeRequested", &R::DateTimeRequested},
                          Field{"Id", &R::Id},
                          Field{"Image", &R::Image},
                          Field{"PaymentMethod", &R::PaymentMethod},
                          Field{"Succeeded", &R::Succeeded},
                          Field{"UserId", &R::UserId}};
    }
};

}  // namespace sandbox::wire
