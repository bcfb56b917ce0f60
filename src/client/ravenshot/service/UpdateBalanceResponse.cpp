/*
 * Reads two integers of the reply and keeps neither.
 */
#include "client/ravenshot/service/UpdateBalanceResponse.h"

void UpdateBalanceResponse::HandleData(const nlohmann::json& json) {
    (void)ReadInt(json, "type");
    (void)ReadInt(json, "value");
}
