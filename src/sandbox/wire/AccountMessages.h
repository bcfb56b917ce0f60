/*
 * Defines the account requests and replies as plain structs, each with a JsonFields list that
 * pairs a JSON name with the member holding its value. The structs have no logic of their own; the
 * tuple lets generic code go through the members at compile time. A member left out of the tuple
 * is invisible to such code, so a new member needs an entry there too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sandbox/wire/LobbyMessages.h"

namespace sandbox::wire {

using Bytes = std::vector<std::uint8_t>;

// All members are optional, so a partial user can be carried, and an absent picture differs from
// an empty one.
struct UserData {
    std::optional<std::string> CountryOfResidence;
    std::optional<std::string> Email;
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<Bytes> Picture;
    static constexpr auto JsonFields() {
        using R = UserData;
        // The JSON name is a separate string: renaming a member leaves the message as it was,
        // while changing the string changes the format.
        return std::tuple{Field{"CountryOfResidence", &R::CountryOfResidence}, Field{"Email", &R::Email},
                          Field{"Id", &R::Id}, Field{"Name", &R::Name}, Field{"Picture", &R::Picture}};
    }
};

// The members are plain strings, so once in this struct an absent value and an empty one look the
// same.
struct AuthenticationRequest {
    std::string UserName;
    std::string Password;
    std::string SessionId;
    static constexpr auto JsonFields() {
        using R = AuthenticationRequest;
        return std::tuple{Field{"UserName", &R::UserName}, Field{"Password", &R::Password},
                          Field{"SessionId", &R::SessionId}};
    }
};

struct AuthenticationResponse {
    // A default-made reply says that the login failed and offers nothing; a success has to be
    // filled in.
    bool Authenticated = false;
    bool DepositGiftAllowed = false;
    bool IsValidForRealMoney = false;
    std::optional<std::string> LastTimeFreeChipsCollected;
    // The type is written with wire:: because the member has the same name and would otherwise
    // hide it inside the struct.
    std::optional<wire::PlayMoneyStatus> PlayMoneyStatus;
    std::optional<MoneyStatusData> RealMoneyStatus;
    bool RegisteredToARealMoneyGame = false;
    // A double, whereas Wallet::RemainingGift counts in Cents, so the amount must be converted
    // first.
    double RegistrationGift = 0;
    std::optional<std::string> SessionId;
    std::optional<wire::UserData> UserData;
    static constexpr auto JsonFields() {
        using R = AuthenticationResponse;
        return std::tuple{Field{"Authenticated", &R::Authenticated},
                          Field{"DepositGiftAllowed", &R::DepositGiftAllowed},
                          Field{"IsValidForRealMoney", &R::IsValidForRealMoney},
                          Field{"LastTimeFreeChipsCollected", &R::LastTimeFreeChipsCollected},
                          Field{"PlayMoneyStatus", &R::PlayMoneyStatus},
                          Field{"RealMoneyStatus", &R::RealMoneyStatus},
                          Field{"RegisteredToARealMoneyGame", &R::RegisteredToARealMoneyGame},
                          Field{"RegistrationGift", &R::RegistrationGift},
                          Field{"SessionId", &R::SessionId},
                          Field{"UserData", &R::UserData}};
    }
};

// A mail address has two places here, EmailAddress and the optional Email inside UserData; the
// struct does not keep them equal.
struct RegistrationRquestData {
    std::optional<wire::UserData> UserData;
    std::string Password;
    std::string EmailAddress;
    static constexpr auto JsonFields() {
        using R = RegistrationRquestData;
        return std::tuple{Field{"UserData", &R::UserData}, Field{"Password", &R::Password},
                          Field{"EmailAddress", &R::EmailAddress}};
    }
};

struct IsUserNameAvailableRequest {
    std::string UserName;
    static constexpr auto JsonFields() { return std::tuple{Field{"UserName", &IsUserNameAvailableRequest::UserName}}; }
};

struct IsMailAvailableRequest {
    std::string Mail;
    static constexpr auto JsonFields() { return std::tuple{Field{"Mail", &IsMailAvailableRequest::Mail}}; }
};

// Reply of both availability checks.
struct IsAvailableResponse {
    // Stays false until a check sets it, so an unfilled reply reads as taken.
    bool IsAvailable = false;
    static constexpr auto JsonFields() { return std::tuple{Field{"IsAvailable", &IsAvailableResponse::IsAvailable}}; }
};

struct SendForgotPasswordRequest {
    std::string Email;
    static constexpr auto JsonFields() { return std::tuple{Field{"Email", &SendForgotPasswordRequest::Email}}; }
};

struct IdentificationData {
    std::string SessionId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = IdentificationData;
        return std::tuple{Field{"SessionId", &R::SessionId}, Field{"UserId", &R::UserId}};
    }
};

struct GetByIdRequestMessage {
    std::string Id;
    static constexpr auto JsonFields() { return std::tuple{Field{"Id", &GetByIdRequestMessage::Id}}; }
};

// Only the picture can be marked as absent; for the password and mail members an empty string is
// the one way to carry no value.
struct UpdateUserDetailsRequest {
    std::string UserId;
    std::optional<Bytes> Picture;
    std::string OldPassword;
    std::string NewPassword;
    std::string NewMail;
    static constexpr auto JsonFields() {
        using R = UpdateUserDetailsRequest;
        return std::tuple{Field{"UserId", &R::UserId}, Field{"Picture", &R::Picture},
                          Field{"OldPassword", &R::OldPassword}, Field{"NewPassword", &R::NewPassword},
                          Field{"NewMail", &R::NewMail}};
    }
};

}  // namespace sandbox::wire
