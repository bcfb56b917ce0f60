/*
 * Turns the client's settings into JSON text and puts that text on disk. Write calls ToJson, fills
 * a temporary file and renames it over the target, so a failed write leaves the previous settings
 * in place.
 */
#include "sandbox/ClientSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace sandbox {

std::string ClientSettings::ToJson() const {
    // ordered_json keeps the order of insertion, while the plain json type would sort the keys by
    // name.
    nlohmann::ordered_json ports;
    ports["accounts"] = accountsPort;
    ports["gamesMetadata"] = gamesMetadataPort;
    ports["games"] = gamesPort;
    ports["money"] = moneyPort;

    nlohmann::ordered_json json;
    json["serverHost"] = serverHost;
    json["ports"] = std::move(ports);
    json["pubKey"] = pubKey;
    json["defaultSessionId"] = defaultSessionId;
    json["defaultUserId"] = defaultUserId;
    json["addressEchoUrl"] = addressEchoUrl;
    json["probeUrl"] = probeUrl;
    json["paymentPageBaseUrl"] = paymentPageBaseUrl;
    // The room client reads this key for the region's name server.
    json["roomServer"] = roomServerAddress;
    json["roomAuthUrl"] = roomAuthUrl;
    json["iosGuideUrl"] = iosGuideUrl;
    json["apkGuideUrl"] = apkGuideUrl;
    json["termsUrl"] = termsUrl;
    json["supportMail"] = supportMail;
    json["staticMapBaseUrl"] = staticMapBaseUrl;
    json["staticMapKey"] = staticMapKey;
    json["chatPackageId"] = chatPackageId;
    json["supportChatUrl"] = supportChatUrl;
    json["ravenshotScoreUrl"] = ravenshotScoreUrl;
    json["webTimeoutSeconds"] = webTimeoutSeconds;
    json["addressLookupTimeoutSeconds"] = addressLookupTimeoutSeconds;
    return json.dump(2);
}

void ClientSettings::Write(const std::filesystem::path& file) const {
    if (file.has_parent_path()) {
        // A failure here is not reported by itself; it shows when the temporary file cannot be
        // opened.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // In the same folder, so the rename stays on one file system and can replace the target in one
    // step.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson() << '\n';
        out.flush();
        // One test after the flush is enough, because a failed open or write leaves the stream in
        // a failed state.
        if (!out) {
            throw std::runtime_error("cannot write the settings file " + temporary.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // Copied first, since the remove below reuses error.
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot write the settings file " + file.string() + ": " + reason);
    }
}

}  // namespace sandbox
