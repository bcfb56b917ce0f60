/*
 * Stores the session, country and user id that later score requests and profile replies rely on.
 */
#include "client/ravenshot/service/RegistrationResponse.h"

#include "client/ravenshot/service/RequestManager.h"

void RegistrationResponse::HandleData(const nlohmann::json& json) {
    const std::int32_t userId = ReadIntOrText(json, "userId");
    std::string sessionId = ReadText(json, "sessionId");
    const std::int32_t countryId = ReadIntOrText(json, "countryId");
    // Stored after all three reads, so a read that throws leaves the old values together.
    RequestManager::SetSessionID(std::move(sessionId));
    RequestManager::SetCountry(countryId);
    RequestManager::SetUserID(userId);
}
