/*
 * Describes one game of the catalogue: its identity and texts, its time limits, its display
 * settings and the versions and links of its content.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// One catalogue entry.
struct GameInfoMessage {
    std::optional<std::string> CloudAppId;
    // This and the next three limits are whole seconds, so 90 means a minute and a half. They
    // start at 0, and nothing here says whether 0 means no limit; the reader of the value decides.
    std::int32_t MaxResumeTimeSeconds = 0;
    std::int32_t MaxStartTimeSeconds = 0;
    std::int32_t StopGameDisconnectionSeconds = 0;
    std::int32_t MaxPlayTimeSeconds = 0;
    std::optional<std::string> GameId;
    std::optional<std::string> GameName;
    std::optional<std::string> Genre;
    std::optional<std::string> Description;
    std::optional<std::string> InstructionsImage;
    std::optional<std::string> Icon;
    // An integer, not a bool like the flags below, so it can hold values other than 0 and 1.
    std::int32_t ComingSoon = 0;
    bool LossOnAbandon = false;
    bool WebMobilePortraitMode = false;
    std::int32_t Order = 0;
    // The two bundle versions are 64 bits wide; storing them in a 32-bit variable could cut off
    // large values.
    std::int64_t AssetBundleVersion = 0;
    std::int64_t AssetBundleDevVersion = 0;
    // Release and development links are separate members, as with the bundle versions above;
    // choosing between them is left to the caller.
    std::optional<std::string> WebGameLink;
    std::optional<std::string> WebDevGameLink;

    static constexpr auto JsonFields() {
        using R = GameInfoMessage;
        using engine::json::Field;
        return std::tuple{Field{"CloudAppId", &R::CloudAppId},
                          Field{"MaxResumeTimeSeconds", &R::MaxResumeTimeSeconds},
                          Field{"MaxStartTimeSeconds", &R::MaxStartTimeSeconds},
                          Field{"StopGameDisconnectionSeconds", &R::StopGameDisconnectionSeconds},
                          Field{"MaxPlayTimeSeconds", &R::MaxPlayTimeSeconds},
                          Field{"GameId", &R::GameId},
                          Field{"GameName", &R::GameName},
                          Field{"Genre", &R::Genre},
                          Field{"Description", &R::Description},
                          Field{"InstructionsImage", &R::InstructionsImage},
                          Field{"Icon", &R::Icon},
                          Field{"ComingSoon", &R::ComingSoon},
                          Field{"LossOnAbandon", &R::LossOnAbandon},
                          Field{"WebMobilePortraitMode", &R::WebMobilePortraitMode},
                          Field{"Order", &R::Order},
                          Field{"AssetBundleVersion", &R::AssetBundleVersion},
                          Field{"AssetBundleDevVersion", &R::AssetBundleDevVersion},
                          Field{"WebGameLink", &R::WebGameLink},
                          Field{"WebDevGameLink", &R::WebDevGameLink}};
    }
};
