/*
 * Carries two link and version pairs for the asset bundle, one of them marked Dev, together with
 * the mobile version texts. JsonFields names the JSON key of each member.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// What the start-up reads first: the bundle base address and the latest mobile version.
struct GeneralAssetInfo {
    std::optional<std::string> GeneralAssetBundleDevLink;
    // Starts at 0, so a version that was not filled in looks the same as a sent 0; the optional
    // texts keep that difference.
    std::int32_t GeneralAssetBundleDevVersion = 0;
    std::optional<std::string> GeneralAssetBundleLink;
    std::int32_t GeneralAssetBundleVersion = 0;
    // A text, unlike the two bundle versions, so comparing it with < would order "10" before "9".
    std::optional<std::string> MobileVersion;
    std::optional<std::string> MobileLatestVersionLink;
    std::optional<std::string> MobileSpecialUpgradeMessage;

    static constexpr auto JsonFields() {
        using R = GeneralAssetInfo;
        using engine::json::Field;
        return std::tuple{Field{"GeneralAssetBundleDevLink", &R::GeneralAssetBundleDevLink},
                          Field{"GeneralAssetBundleDevVersion", &R::GeneralAssetBundleDevVersion},
                          Field{"GeneralAssetBundleLink", &R::GeneralAssetBundleLink},
                          Field{"GeneralAssetBundleVersion", &R::GeneralAssetBundleVersion},
                          Field{"MobileVersion", &R::MobileVersion},
                          Field{"MobileLatestVersionLink", &R::MobileLatestVersionLink},
                          Field{"MobileSpecialUpgradeMessage", &R::MobileSpecialUpgradeMessage}};
    }
};
