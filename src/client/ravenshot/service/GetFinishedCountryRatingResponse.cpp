/*
 * Announces the ended country rating through the base class's box.
 */
#include "client/ravenshot/service/GetFinishedCountryRatingResponse.h"

void GetFinishedCountryRatingResponse::HandleData(const nlohmann::json& json) {
    (void)ReadInt(json, "countryId");
    (void)ReadLong(json, "dateStart");
    ShowBox(json);
}
