#pragma once

#include <string>
#include <string_view>

#include "engine/web/Request.h"

namespace engine {
class Device;
class Settings;
}  // namespace engine

// The client's deployment settings, typed: every key the client reads and its default are named
// here once, so that the web-service client, the catalogue client and the games cannot drift
// apart. A view over a device's settings; it keeps no copy, so a changed setting is read at once.
class ClientConfig {
public:
    struct Keys {
        static constexpr std::string_view ServerHost = "serverHost";
        static constexpr std::string_view AccountsPort = "ports.accounts";
        static constexpr std::string_view GamesMetadataPort = "ports.gamesMetadata";
        static constexpr std::string_view GamesPort = "ports.games";
        static constexpr std::string_view MoneyPort = "ports.money";
        static constexpr std::string_view PubKey = "pubKey";
        static constexpr std::string_view DefaultSessionId = "defaultSessionId";
        static constexpr std::string_view DefaultUserId = "defaultUserId";
        static constexpr std::string_view AddressEchoUrl = "addressEchoUrl";
        static constexpr std::string_view ProbeUrl = "probeUrl";
        static constexpr std::string_view RoomServer = "roomServer";
        static constexpr std::string_view ApplicationVersion = "applicationVersion";
        static constexpr std::string_view IosGuideUrl = "iosGuideUrl";
        static constexpr std::string_view ApkGuideUrl = "apkGuideUrl";
        static constexpr std::string_view TermsUrl = "termsUrl";
        static constexpr std::string_view PaymentPageBaseUrl = "paymentPageBaseUrl";
        static constexpr std::string_view SupportMail = "supportMail";
        static constexpr std::string_view StaticMapBaseUrl = "staticMapBaseUrl";
        static constexpr std::string_view StaticMapKey = "staticMapKey";
        static constexpr std::string_view ChatPackageId = "chatPackageId";
        static constexpr std::string_view SupportChatUrl = "supportChatUrl";
        static constexpr std::string_view WebTimeoutSeconds = "webTimeoutSeconds";
        static constexpr std::string_view AddressLookupTimeoutSeconds = "addressLookupTimeoutSeconds";
        static constexpr std::string_view LaunchMarker = "launchMarker";
        static constexpr std::string_view RavenshotScoreUrl = "ravenshotScoreUrl";
        static constexpr std::string_view DeveloperControls = "developerControls";
    };

    static constexpr std::string_view DefaultAccountsPort = "5002";
    static constexpr std::string_view DefaultGamesPort = "5004";
    static constexpr std::string_view DefaultMoneyPort = "5008";
    static constexpr std::string_view DefaultApplicationVersion = "1.0.0";
    static constexpr double DefaultWebTimeoutSeconds = engine::web::kDefaultTimeoutSeconds;
    static constexpr double DefaultAddressLookupTimeoutSeconds = 5;
    static constexpr std::string_view DefaultLaunchMarker = "5E0C9B7A-41D2-4F38-A6E1-9C3B27D84F15";

    explicit ClientConfig(const engine::Settings& settings) : _settings(settings) {}
    explicit ClientConfig(engine::Device& device);
    // The view of the device whose frame is running.
    static ClientConfig Current();

    // Host name of the platform server, without scheme.
    std::string ServerHost() const;
    // Port texts of the four web services; the games-metadata default is Tarnwick::Globals'.
    std::string AccountsPort() const;
    std::string GamesMetadataPort() const;
    std::string GamesPort() const;
    std::string MoneyPort() const;
    // The server key the requests pin; "" (no server accepted) when unset.
    std::string PubKey() const;
    // Sent while nobody is logged in.
    std::string DefaultSessionId() const;
    std::string DefaultUserId() const;
    std::string AddressEchoUrl() const;
    std::string ProbeUrl() const;
    // "host:port" of the room server's region directory, for the games.
    std::string RoomServer() const;
    std::string ApplicationVersion() const;
    std::string IosGuideUrl() const;
    std::string ApkGuideUrl() const;
    std::string TermsUrl() const;
    std::string PaymentPageBaseUrl() const;
    // The contact window's support address, the static-map service (base address without the
    // path, and its key) and the messaging application with the support chat link.
    std::string SupportMail() const;
    std::string StaticMapBaseUrl() const;
    std::string StaticMapKey() const;
    std::string ChatPackageId() const;
    std::string SupportChatUrl() const;
    // Positive numbers of seconds; anything else gives the default.
    double WebTimeoutSeconds() const;
    double AddressLookupTimeoutSeconds() const;
    // The mark every game-start record of the platform carries (an upper-case GUID), by which the
    // fighting game tells a start from the platform from a start of its own.
    std::string LaunchMarker() const;
    // The rifle score service's base address (HTTPS, its path ending in "/api/"); "" when unset.
    std::string RavenshotScoreUrl() const;
    // Whether the rifle game's test controls that change the live score service (give or reset
    // experience, change country) may be used; off unless the setting is true.
    bool DeveloperControls() const;

private:
    std::string Text(std::string_view key, std::string_view defaultValue = "") const;
    double PositiveSeconds(std::string_view key, double defaultValue) const;

    const engine::Settings& _settings;
};
