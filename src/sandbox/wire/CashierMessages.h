/*
 * Defines the payloads for withdrawals, payment packages and the gift code as plain structs that
 * hold data and no logic. Each struct lists its members in JsonFields, a constexpr tuple pairing a
 * wire name with a pointer to the member, so generic JSON code can walk a record without knowing
 * its type. Request payloads hold plain strings, while the texts of replies are optional and can
 * be told apart from empty ones.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/Decimal.h"
#include "sandbox/wire/Envelopes.h"

namespace sandbox::wire {

// The minimum is a Decimal and not a double, since a binary double cannot hold an amount such as
// 0.1 exactly.
struct CashierParametersData {
    engine::Decimal MinimumWithdrawAmount;
    std::optional<std::string> WithdrawDescriptionURL;
    // A member takes part in JSON only through its entry here, so a new member needs a new Field.
    // The quoted name is separate from the C++ name: renaming the member alone leaves the wire
    // unchanged.
    static constexpr auto JsonFields() {
        using R = CashierParametersData;
        return std::tuple{Field{"MinimumWithdrawAmount", &R::MinimumWithdrawAmount},
                          Field{"WithdrawDescriptionURL", &R::WithdrawDescriptionURL}};
    }
};

// Amount is text here, although the minimum in CashierParametersData is a Decimal, so it has to be
// parsed before the two can be compared.
struct AddPendingWithdrawTransactionRequestData {
    std::string Amount;
    std::string Email;
    std::string FullName;
    std::string Id;
    std::string PaymentMethod;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = AddPendingWithdrawTransactionRequestData;
        return std::tuple{Field{"Amount", &R::Amount},
                          Field{"Email", &R::Email},
                          Field{"FullName", &R::FullName},
                          Field{"Id", &R::Id},
                          Field{"PaymentMethod", &R::PaymentMethod},
                          Field{"UserId", &R::UserId}};
    }
};

// The id stays empty until it is set, so a default object names no transaction.
struct AddPendingWithdrawTransactionResponseData {
    std::optional<std::string> PendingTransactionId;
    static constexpr auto JsonFields() {
        return std::tuple{
            Field{"PendingTransactionId", &AddPendingWithdrawTransactionResponseData::PendingTransactionId}};
    }
};

// The request of every operation that names only the user.
struct UserIdRequest {
    std::string UserId;
    static constexpr auto JsonFields() { return std::tuple{Field{"UserId", &UserIdRequest::UserId}}; }
};

// The three amounts are optional text, carried as given: this type neither parses them nor checks
// that they agree.
struct RealMoneyPackage {
    std::optional<std::string> Amount;
    std::optional<std::string> Id;
    std::optional<std::string> ImageUrl;
    std::optional<std::string> PayPalAmount;
    std::optional<std::string> Price;
    static constexpr auto JsonFields() {
        using R = RealMoneyPackage;
        return std::tuple{Field{"Amount", &R::Amount}, Field{"Id", &R::Id}, Field{"ImageUrl", &R::ImageUrl},
                          Field{"PayPalAmount", &R::PayPalAmount}, Field{"Price", &R::Price}};
    }
};

struct PreProcessTransactionRequest {
    // Starts at 0 and not at kRealMoney (2, in LobbyMessages.h), so an unfilled request does not
    // pass for real money.
    std::int32_t MoneyStatus = 0;
    std::string PackageId;
    std::string PaymentMethod;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = PreProcessTransactionRequest;
        return std::tuple{Field{"MoneyStatus", &R::MoneyStatus}, Field{"PackageId", &R::PackageId},
                          Field{"PaymentMethod", &R::PaymentMethod}, Field{"UserId", &R::UserId}};
    }
};

struct PreProcessTransactionResponse {
    std::optional<std::string> TransactionURL;
    static constexpr auto JsonFields() {
        return std::tuple{Field{"TransactionURL", &PreProcessTransactionResponse::TransactionURL}};
    }
};

struct SendGiftVerificationCodeRequest {
    std::string PhoneNumber;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = SendGiftVerificationCodeRequest;
        return std::tuple{Field{"PhoneNumber", &R::PhoneNumber}, Field{"UserId", &R::UserId}};
    }
};

struct SendGiftVerificationCodeResponse {
    std::optional<std::string> RequestId;
    static constexpr auto JsonFields() {
        return std::tuple{Field{"RequestId", &SendGiftVerificationCodeResponse::RequestId}};
    }
};

// The id is called VerificationId here but RequestId in SendGiftVerificationCodeResponse; both
// spellings are wire names and cannot be unified.
struct VerifyGiftCodeRequest {
    std::string Code;
    std::string UserId;
    std::string VerificationId;
    static constexpr auto JsonFields() {
        using R = VerifyGiftCodeRequest;
        return std::tuple{Field{"Code", &R::Code}, Field{"UserId", &R::UserId},
                          Field{"VerificationId", &R::VerificationId}};
    }
};

struct VerifyGiftCodeResponse {
    // A double, as is the member of the same name in SessionDataResponse, so the two can be
    // assigned without conversion.
    double RegistrationGift = 0;
    static constexpr auto JsonFields() {
        return std::tuple{Field{"RegistrationGift", &VerifyGiftCodeResponse::RegistrationGift}};
    }
};

}  // namespace sandbox::wire
