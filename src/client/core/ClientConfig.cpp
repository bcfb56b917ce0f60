#include "client/core/ClientConfig.h"

#include <cmath>

#include "client/core/Globals.h"
#include "engine/Device.h"
#include "engine/Settings.h"

ClientConfig::ClientConfig(engine::Device& device) : _settings(device.Settings()) {}

ClientConfig ClientConfig::Current() { return ClientConfig(engine::Device::Current()); }

std::string ClientConfig::Text(std::string_view key, std::string_view defaultValue) const {
    return _settings.GetString(key, defaultValue);
}

double ClientConfig::PositiveSeconds(std::string_view key, double defaultValue) const {
    const double value = _settings.GetDouble(key, defaultValue);
    return std::isfinite(value) && value > 0 ? value : defaultValue;
}

std::string ClientConfig::ServerHost() const { return Text(Keys::ServerHost); }
std::string ClientConfig::AccountsPort() const { return Text(Keys::AccountsPort, DefaultAccountsPort); }
std::string ClientConfig::GamesMetadataPort() const {
    return Text(Keys::GamesMetadataPort, Tarnwick::Globals::SERVER_PORT);
}
std::string ClientConfig::GamesPort() const { return Text(Keys::GamesPort, DefaultGamesPort); }
std::string ClientConfig::MoneyPort() const { return Text(Keys::MoneyPort, DefaultMoneyPort); }
std::string ClientConfig::PubKey() const { return Text(Keys::PubKey); }
std::string ClientConfig::DefaultSessionId() const { return Text(Keys::DefaultSessionId); }
std::string ClientConfig::DefaultUserId() const { return Text(Keys::DefaultUserId); }
std::string ClientConfig::AddressEchoUrl() const { return Text(Keys::AddressEchoUrl); }
std::string ClientConfig::ProbeUrl() const { return Text(Keys::ProbeUrl); }
std::string ClientConfig::RoomServer() const { return Text(Keys::RoomServer); }
std::string ClientConfig::ApplicationVersion() const {
    return Text(Keys::ApplicationVersion, DefaultApplicationVersion);
}
std::string ClientConfig::IosGuideUrl() const { return Text(Keys::IosGuideUrl); }
std::string ClientConfig::ApkGuideUrl() const { return Text(Keys::ApkGuideUrl); }
std::string ClientConfig::TermsUrl() const { return Text(Keys::TermsUrl); }
std::string ClientConfig::PaymentPageBaseUrl() const { return Text(Keys::PaymentPageBaseUrl); }
std::string ClientConfig::SupportMail() const { return Text(Keys::SupportMail); }
std::string ClientConfig::StaticMapBaseUrl() const { return Text(Keys::StaticMapBaseUrl); }
std::string ClientConfig::StaticMapKey() const { return Text(Keys::StaticMapKey); }
std::string ClientConfig::ChatPackageId() const { return Text(Keys::ChatPackageId); }
std::string ClientConfig::SupportChatUrl() const { return Text(Keys::SupportChatUrl); }
std::string ClientConfig::LaunchMarker() const { return Text(Keys::LaunchMarker, DefaultLaunchMarker); }
std::string ClientConfig::RavenshotScoreUrl() const { return Text(Keys::RavenshotScoreUrl); }
bool ClientConfig::DeveloperControls() const { return _settings.GetBool(Keys::DeveloperControls, false); }

double ClientConfig::WebTimeoutSeconds() const {
    return PositiveSeconds(Keys::WebTimeoutSeconds, DefaultWebTimeoutSeconds);
}

double ClientConfig::AddressLookupTimeoutSeconds() const {
    return PositiveSeconds(Keys::AddressLookupTimeoutSeconds, DefaultAddressLookupTimeoutSeconds);
}
