#include "client/catalogue/VersionRule.h"

#include <charconv>
#include <string>

std::optional<std::vector<std::int32_t>> VersionRule::Parse(std::string_view text) {
    std::vector<std::int32_t> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty()) {
            return std::nullopt;
        }
        for (char c : part) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
        }
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc{} || end != part.data() + part.size()) {
            return std::nullopt;
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

UpdateKind VersionRule::Compare(std::span<const std::int32_t> server, std::span<const std::int32_t> application) {
    if (server.size() < 2 || application.size() < 2) {
        return UpdateKind::None;
    }
    if (server[0] != application[0] || server[1] != application[1]) {
        return UpdateKind::Mandatory;
    }
    if (server.size() == 3 && application.size() == 3 && server[2] != application[2]) {
        return UpdateKind::Optional;
    }
    return UpdateKind::None;
}

UpdateKind VersionRule::Check(std::string_view serverVersion, std::string_view applicationVersion,
                              std::string* problem) {
    auto server = Parse(serverVersion);
    auto application = Parse(applicationVersion);
    auto complain = [&](const char* which, std::string_view text) {
        if (problem) {
            *problem = std::string(which) + " version \"" + std::string(text) +
                       "\" is not at least two numbers separated by dots";
        }
        return UpdateKind::None;
    };
    if (!server || server->size() < 2) {
        return complain("the server's", serverVersion);
    }
    if (!application || application->size() < 2) {
        return complain("the application's", applicationVersion);
    }
    return Compare(*server, *application);
}
