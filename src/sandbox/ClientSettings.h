#pragma once

#include <filesystem>
#include <string>

namespace sandbox {

// The settings file the client reads: where the services are, the key it pins, the default ids
// and the plain-HTTP endpoints. Ports are texts, as the client builds its addresses from them.
struct ClientSettings {
    std::string serverHost = "127.0.0.1";
    std::string accountsPort;
    std::string gamesMetadataPort;
    std::string gamesPort;
    std::string moneyPort;
    std::string pubKey;
    std::string defaultSessionId;
    std::string defaultUserId;
    std::string addressEchoUrl;
    std::string probeUrl;
    // Addresses under it are the peer's own payment pages.
    std::string paymentPageBaseUrl;
    // "host:port" of the room server that the games' records name.
    std::string roomServerAddress;
    // "http://127.0.0.1:<port>/room": where the room server asks about sessions and rooms.
    std::string roomAuthUrl;
    // The installation-guide pages the mandatory update notice links to.
    std::string iosGuideUrl;
    std::string apkGuideUrl;
    // The terms page the sign-up window links to.
    std::string termsUrl;
    // The contact window's support address and static map (the peer's own picture and key), and
    // the messaging application the chat control names with the chat page it opens.
    std::string supportMail;
    std::string staticMapBaseUrl;
    std::string staticMapKey;
    std::string chatPackageId;
    std::string supportChatUrl;
    // The rifle score service's base address, "https://127.0.0.1:<port>/api/".
    std::string ravenshotScoreUrl;
    int webTimeoutSeconds = 30;
    int addressLookupTimeoutSeconds = 5;

    // The file's text: a JSON object, indented, members in the order above.
    std::string ToJson() const;

    // Writes a temporary file beside it and renames it over, so a reader never sees half a file.
    // Throws std::runtime_error on failure.
    void Write(const std::filesystem::path& file) const;
};

}  // namespace sandbox
