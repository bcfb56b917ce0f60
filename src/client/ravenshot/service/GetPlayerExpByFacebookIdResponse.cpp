/*
 * Files a friend's score under the id the request was made with; the reply's own id is not read.
 */
#include "client/ravenshot/service/GetPlayerExpByFacebookIdResponse.h"

#include "client/ravenshot/data/DataHolder.h"

void GetPlayerExpByFacebookIdResponse::HandleData(const nlohmann::json& json) {
    const std::int32_t exp = ReadInt(json, "exp");
    const std::int32_t country = ReadInt(json, "countryId");
    DataHolder::OnFriendScoreReceived(_id, exp, country);
}
