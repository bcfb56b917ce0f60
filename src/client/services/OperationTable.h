/*
 * Maps each server operation to its web service, its wire name and its popup setting, all fixed at
 * compile time. A caller passes an Operation to RowOf, which uses the enumerator's number as an
 * index into OperationTable and returns the row. This works only while the enumeration and the
 * table have the same order, which the static_assert at the end checks in every build. To add an
 * operation, put the enumerator and its row at the same position and raise the array size.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The four web services of the platform.
enum class ServiceId : std::uint8_t { Accounts, GamesMetadata, Games, Money };

// One server call of VelmoraServices, named as on the wire.
enum class Operation : std::uint8_t {
    // The enumerators have no explicit numbers, so they count up from 0 and serve as table
    // indexes: this one is 0 and Authenticate is 3.
    SendResetPasswordMail,
    EndSessions,
    UpdateShowWelcomeMessage,
    Authenticate,
    RegisterUser,
    IsMailAvailable,
    IsUserNameAvailable,
    UpdateUserEmail,
    UpdateUserImage,
    UpdateUserPassword,
    GetGameOptions,
    SearchOpponents,
    GetDemoGameMetadata,
    UnregisterFromGroupGame,
    AbandonGame,
    KillGamesSessions,
    GetSessionData,
    UpdateSession,
    UpdateWinningMessageShowedFlag,
    GetGamesSessionsHistory,
    GetCashierParameters,
    AddPendingWithdrawTransaction,
    GetRealMoneyPackages,
    PreProcessTransaction,
    GetDepositTransactionsHistory,
    GetWithdrawTransactionHistory,
    SendGiftVerificationCode,
    // Has to stay the last enumerator, because the check below takes the number of operations from
    // it; insert new ones above it.
    VerifyGiftCode,
};

// Where an operation goes and whether it opens the loading popup (which the caller hides in its
// callback). The operations read these rows; nothing else says it.
struct OperationRow {
    // Repeats the row's own index as an enumerator, which is what lets the compiler check the
    // order.
    Operation operation;
    // Look it up rather than infer it from the name: SearchOpponents goes to Games, but
    // GetGameOptions to GamesMetadata.
    ServiceId service;
    // A view of a string literal, which lives as long as the program, so the row owns no text.
    std::string_view name;
    bool popup;
};

// With a row too many this does not compile. With one too few, the last element is zero-filled and
// its operation reads as 0 instead of 27, which fails the check below.
inline constexpr std::array<OperationRow, 28> OperationTable = {{
    {Operation::SendResetPasswordMail, ServiceId::Accounts, "SendResetPasswordMail", true},
    {Operation::EndSessions, ServiceId::Accounts, "EndSessions", true},
    {Operation::UpdateShowWelcomeMessage, ServiceId::Accounts, "UpdateShowWelcomeMessage", false},
    {Operation::Authenticate, ServiceId::Accounts, "Authenticate", true},
    {Operation::RegisterUser, ServiceId::Accounts, "RegisterUser", true},
    {Operation::IsMailAvailable, ServiceId::Accounts, "IsMailAvailable", false},
    {Operation::IsUserNameAvailable, ServiceId::Accounts, "IsUserNameAvailable", false},
    {Operation::UpdateUserEmail, ServiceId::Accounts, "UpdateUserEmail", true},
    {Operation::UpdateUserImage, ServiceId::Accounts, "UpdateUserImage", true},
    {Operation::UpdateUserPassword, ServiceId::Accounts, "UpdateUserPassword", true},
    {Operation::GetGameOptions, ServiceId::GamesMetadata, "GetGameOptions", false},
    {Operation::SearchOpponents, ServiceId::Games, "SearchOpponents", false},
    {Operation::GetDemoGameMetadata, ServiceId::GamesMetadata, "GetDemoGameMetadata", true},
    {Operation::UnregisterFromGroupGame, ServiceId::Games, "UnregisterFromGroupGame", true},
    {Operation::AbandonGame, ServiceId::GamesMetadata, "AbandonGame", false},
    {Operation::KillGamesSessions, ServiceId::GamesMetadata, "KillGamesSessions", false},
    {Operation::GetSessionData, ServiceId::GamesMetadata, "GetSessionData", false},
    {Operation::UpdateSession, ServiceId::GamesMetadata, "UpdateSession", false},
    {Operation::UpdateWinningMessageShowedFlag, ServiceId::GamesMetadata, "UpdateWinningMessageShowedFlag", true},
    {Operation::GetGamesSessionsHistory, ServiceId::GamesMetadata, "GetGamesSessionsHistory", true},
    {Operation::GetCashierParameters, ServiceId::Money, "GetCashierParameters", true},
    {Operation::AddPendingWithdrawTransaction, ServiceId::Money, "AddPendingWithdrawTransaction", true},
    {Operation::GetRealMoneyPackages, ServiceId::Money, "GetRealMoneyPackages", false},
    {Operation::PreProcessTransaction, ServiceId::Money, "PreProcessTransaction", true},
    {Operation::GetDepositTransactionsHistory, ServiceId::Money, "GetDepositTransactionsHistory", true},
    {Operation::GetWithdrawTransactionHistory, ServiceId::Money, "GetWithdrawTransactionHistory", true},
    {Operation::SendGiftVerificationCode, ServiceId::Money, "SendGiftVerificationCode", false},
    {Operation::VerifyGiftCode, ServiceId::Money, "VerifyGiftCode", false},
}};

// Returns a reference into the static table, so it stays valid for the whole run. The index is not
// range-checked: pass only declared enumerators, not numbers cast to Operation.
constexpr const OperationRow& RowOf(Operation operation) { return OperationTable[static_cast<std::size_t>(operation)]; }

// The rows stand in the order of the enumeration, so RowOf is an index.
static_assert([] {
    for (std::size_t i = 0; i < OperationTable.size(); ++i) {
        // Swapping two rows, say 3 and 4, stops the build here at i = 3, where the row holds 4.
        if (static_cast<std::size_t>(OperationTable[i].operation) != i) return false;
    }
    // VerifyGiftCode is 27, and 27 + 1 equals the 28 rows.
    return static_cast<std::size_t>(Operation::VerifyGiftCode) + 1 == OperationTable.size();
}());
