/*
 * Gathers the payee, address and payment texts of a withdrawal and maps each to its JSON key.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// A withdrawal request. The amount is the form's text, sent as a string.
struct AddPendingWithdrawTransactionRequestData {
    // Being text, the amount is neither parsed nor range-checked by this type; "12.50" stays
    // exactly those characters.
    std::optional<std::string> Amount;
    std::optional<std::string> UserId;
    std::optional<std::string> PaymentMethod;
    std::optional<std::string> FullName;
    std::optional<std::string> Id;
    std::optional<std::string> Street;
    std::optional<std::string> City;
    std::optional<std::string> ZipCode;
    std::optional<std::string> Country;
    std::optional<std::string> Email;

    static constexpr auto JsonFields() {
        using R = AddPendingWithdrawTransactionRequestData;
        using engine::json::Field;
        // No presence is passed here, so every field gets the default of Field. The key strings
        // are separate from the member names: renaming a member must leave its key as it is.
        return std::tuple{
            Field{"Amount", &R::Amount},     Field{"UserId", &R::UserId},   Field{"PaymentMethod", &R::PaymentMethod},
            Field{"FullName", &R::FullName}, Field{"Id", &R::Id},           Field{"Street", &R::Street},
            Field{"City", &R::City},         Field{"ZipCode", &R::ZipCode}, Field{"Country", &R::Country},
            Field{"Email", &R::Email}};
    }
};
