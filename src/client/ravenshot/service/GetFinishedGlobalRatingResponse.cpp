/*
 * Announces the ended global rating through the base class's box.
 */
#include "client/ravenshot/service/GetFinishedGlobalRatingResponse.h"

void GetFinishedGlobalRatingResponse::HandleData(const nlohmann::json& json) {
    (void)ReadLong(json, "dateStart");
    ShowBox(json);
}
