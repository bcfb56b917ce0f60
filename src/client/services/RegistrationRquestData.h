/*
 * Gathers the account data, the password and details about the client into one JSON object. The
 * profile sits in a nested UserData, while the password stays outside it.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/services/UserData.h"
#include "engine/json/Field.h"

// A registration. The e-mail travels twice, as EmailAddress and inside UserData; the
// members the client never sets go out as null.
struct RegistrationRquestData {
    // Starts with a default UserData inside, so a caller can set its members straight away; a
    // plain optional would start empty, and writing through it would be undefined behaviour.
    std::optional<::UserData> UserData = ::UserData{};
    std::optional<std::string> Password;
    // Set it together with the address inside UserData; nothing in this struct keeps the two
    // equal.
    std::optional<std::string> EmailAddress;
    std::optional<std::string> HowDidYouHeardAboutUs;
    std::optional<std::string> ClientVersion;
    std::optional<std::vector<std::string>> GamesVersions;
    std::optional<std::string> ClientIp;
    std::optional<std::string> HWID;
    std::optional<std::string> BTag;

    static constexpr auto JsonFields() {
        using R = RegistrationRquestData;
        using engine::json::Field;
        return std::tuple{Field{"UserData", &R::UserData},
                          Field{"Password", &R::Password},
                          Field{"EmailAddress", &R::EmailAddress},
                          Field{"HowDidYouHeardAboutUs", &R::HowDidYouHeardAboutUs},
                          Field{"ClientVersion", &R::ClientVersion},
                          Field{"GamesVersions", &R::GamesVersions},
                          Field{"ClientIp", &R::ClientIp},
                          Field{"HWID", &R::HWID},
                          Field{"BTag", &R::BTag}};
    }
};
