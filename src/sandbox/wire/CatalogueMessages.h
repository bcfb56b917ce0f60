/*
 * Defines the records that describe what can be played: the shared asset bundle and mobile
 * version, the list of games, and the stakes offered for one game. They are data only, and their
 * JsonFields tuples drive both reading and writing through generic JSON code. The two list replies
 * wrap a vector of smaller records, so an element type has to be declared above the reply that
 * holds it. Numbers and flags have defaults, while texts are optional and begin absent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Decimal.h"
#include "sandbox/wire/Envelopes.h"

namespace sandbox::wire {

// Holds two link and version pairs, one marked Dev and one not. A link can be absent but its
// version is a number in any case, so a 0 next to an empty link is just the starting value.
struct GeneralAssetInfo {
    std::optional<std::string> GeneralAssetBundleDevLink;
    // Both versions here are 32-bit, while those in GameInfoMessage are 64-bit: 3000000000 fits
    // there but exceeds the 2147483647 that this member can hold.
    std::int32_t GeneralAssetBundleDevVersion = 0;
    std::optional<std::string> GeneralAssetBundleLink;
    std::int32_t GeneralAssetBundleVersion = 0;
    std::optional<std::string> MobileLatestVersionLink;
    std::optional<std::string> MobileSpecialUpgradeMessage;
    std::optional<std::string> MobileVersion;
    static constexpr auto JsonFields() {
        using R = GeneralAssetInfo;
        return std::tuple{Field{"GeneralAssetBundleDevLink", &R::GeneralAssetBundleDevLink},
                          Field{"GeneralAssetBundleDevVersion", &R::GeneralAssetBundleDevVersion},
                          Field{"GeneralAssetBundleLink", &R::GeneralAssetBundleLink},
                          Field{"GeneralAssetBundleVersion", &R::GeneralAssetBundleVersion},
                          Field{"MobileLatestVersionLink", &R::MobileLatestVersionLink},
                          Field{"MobileSpecialUpgradeMessage", &R::MobileSpecialUpgradeMessage},
                          Field{"MobileVersion", &R::MobileVersion}};
    }
};

// One game of the catalogue. The defaults leave texts absent, flags false and numbers 0, so
// whoever fills the record has to set the time limits on purpose; an untouched limit goes out as 0
// seconds.
struct GameInfoMessage {
    std::int64_t AssetBundleDevVersion = 0;
    std::int64_t AssetBundleVersion = 0;
    std::optional<std::string> CloudAppId;
    // A number and not a bool, unlike LossOnAbandon and WebMobilePortraitMode, so its JSON form
    // differs from theirs; changing the type changes the wire.
    std::int32_t ComingSoon = 0;
    std::optional<std::string> Description;
    std::optional<std::string> GameId;
    std::optional<std::string> GameName;
    std::optional<std::string> Genre;
    std::optional<std::string> Icon;
    std::optional<std::string> InstructionsImage;
    bool LossOnAbandon = false;
    std::int32_t MaxPlayTimeSeconds = 0;
    std::int32_t MaxResumeTimeSeconds = 0;
    std::int32_t MaxStartTimeSeconds = 0;
    std::int32_t Order = 0;
    std::int32_t StopGameDisconnectionSeconds = 0;
    std::optional<std::string> WebDevGameLink;
    std::optional<std::string> WebGameLink;
    bool WebMobilePortraitMode = false;
    // The tuple type spells out the type of each member, which is why it is a tuple and not an
    // array: the entries point to strings, numbers and flags.
    static constexpr auto JsonFields() {
        using R = GameInfoMessage;
        return std::tuple{Field{"AssetBundleDevVersion", &R::AssetBundleDevVersion},
                          Field{"AssetBundleVersion", &R::AssetBundleVersion},
                          Field{"CloudAppId", &R::CloudAppId},
                          Field{"ComingSoon", &R::ComingSoon},
                          Field{"Description", &R::Description},
                          Field{"GameId", &R::GameId},
                          Field{"GameName", &R::GameName},
                          Field{"Genre", &R::Genre},
                          Field{"Icon", &R::Icon},
                          Field{"InstructionsImage", &R::InstructionsImage},
                          Field{"LossOnAbandon", &R::LossOnAbandon},
                          Field{"MaxPlayTimeSeconds", &R::MaxPlayTimeSeconds},
                          Field{"MaxResumeTimeSeconds", &R::MaxResumeTimeSeconds},
                          Field{"MaxStartTimeSeconds", &R::MaxStartTimeSeconds},
                          Field{"Order", &R::Order},
                          Field{"StopGameDisconnectionSeconds", &R::StopGameDisconnectionSeconds},
                          Field{"WebDevGameLink", &R::WebDevGameLink},
                          Field{"WebGameLink", &R::WebGameLink},
                          Field{"WebMobilePortraitMode", &R::WebMobilePortraitMode}};
    }
};

// Games is a plain vector, so a catalogue without games is an empty list and there is no separate
// absent state.
struct GamesInfoResponseMessage {
    std::vector<GameInfoMessage> Games;
    static constexpr auto JsonFields() { return std::tuple{Field{"Games", &GamesInfoResponseMessage::Games}}; }
};

// Both ids are plain strings, so an empty id and one that was never set look the same after
// reading.
struct GameOptionsRequest {
    std::string GameId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = GameOptionsRequest;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"UserId", &R::UserId}};
    }
};

// One stake on offer. The same three values return in GameSearchSuggestionMessage, and
// SearchOpponentsRequest sends back BuyIn and RoomSize but not Prize; Decimal on both sides lets a
// buy-in be matched without rounding.
struct GameOptionsMetadata {
    engine::Decimal BuyIn;
    engine::Decimal Prize;
    std::int32_t RoomSize = 0;
    static constexpr auto JsonFields() {
        using R = GameOptionsMetadata;
        return std::tuple{Field{"BuyIn", &R::BuyIn}, Field{"Prize", &R::Prize}, Field{"RoomSize", &R::RoomSize}};
    }
};

// The reply does not repeat the GameId, so its options have meaning only together with the request
// they answer.
struct GameOptionsResponse {
    std::vector<GameOptionsMetadata> GamesOptions;
    static constexpr auto JsonFields() { return std::tuple{Field{"GamesOptions", &GameOptionsResponse::GamesOptions}}; }
};

}  // namespace sandbox::wire
