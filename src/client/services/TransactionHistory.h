#pragma once

#include <optional>
#include <string>

struct DepositTransactionHistoryResponse;
struct WithdrawTransactionHistoryResponse;

// One row of the transaction-history list: a deposit or a withdrawal in one shape. Never sent or
// received. Texts are copied as received (dates included); UserId stays unset.
struct TransactionHistory {
    // Amount is the price, "/" and the credit; a missing part adds nothing.
    explicit TransactionHistory(const DepositTransactionHistoryResponse& deposit);
    explicit TransactionHistory(const WithdrawTransactionHistoryResponse& withdrawal);

    std::optional<std::string> Comment;
    std::optional<std::string> Amount;
    std::optional<std::string> Id;
    std::optional<std::string> DateTimeRequested;
    std::optional<std::string> UserId;
    bool Succeeded = false;
    std::optional<std::string> DateTimeHandled;
    std::string Type;  // "Deposit" or "Withdraw"
    std::optional<std::string> PaymentMethod;
};
