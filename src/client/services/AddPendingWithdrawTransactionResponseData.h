/*
 * Carries the id under which a withdrawal is pending.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// The queued withdrawal.
struct AddPendingWithdrawTransactionResponseData {
    std::optional<std::string> PendingTransactionId;

    static constexpr auto JsonFields() {
        using R = AddPendingWithdrawTransactionResponseData;
        using engine::json::Field;
        // The single field is still wrapped in a tuple, the same shape the larger messages return.
        return std::tuple{Field{"PendingTransactionId", &R::PendingTransactionId}};
    }
};
