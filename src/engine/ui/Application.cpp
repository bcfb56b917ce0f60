/*
 * Checks and records requests to open addresses or launch applications, per device. OpenURL
 * accepts an address only when both helpers pass it, then stores it and raises the event with the
 * stored string.
 */
#include "engine/ui/Application.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace engine {

namespace {
bool HasOpenableScheme(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
    return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    });
}

bool IsPrintableAddress(std::string_view url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is accepted.
        return byte <= 0x20 || byte == 0x7F;
    });
}
}  // namespace

Application& Application::Current() { return DeviceLocal<Application>::Get(); }
Application& Application::Of(Device& device) { return DeviceLocal<Application>::Get(device); }

bool Application::OpenURL(std::string_view url) {
    if (!HasOpenableScheme(url) || !IsPrintableAddress(url)) {
        _device->Log().Warning("Refused to open an address that is not a web or mail address (" +
                               std::to_string(url.size()) + " characters)");
        return false;
    }
    // Not logged: a payment page's address may carry a token.
    _openedUrls.emplace_back(url);
    _urlOpened.Raise(_openedUrls.back());
    return true;
}

bool Application::LaunchApplication(std::string_view packageId) {
    // Recorded even though the launch is refused.
    _launchRequests.emplace_back(packageId);
    _device->Log().Warning("Cannot launch application '" + _launchRequests.back() + "' on this platform");
    return false;
}

void Application::Quit() { _device->Quit(); }

}  // namespace engine
