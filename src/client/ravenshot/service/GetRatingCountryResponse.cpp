/*
 * Turns a country rating reply into table data. The reply names its country once, so that id is
 * copied into the rows before they go to the data holder.
 */
#include "client/ravenshot/service/GetRatingCountryResponse.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/RatingRows.h"

void GetRatingCountryResponse::HandleData(const nlohmann::json& json) {
    const std::int32_t country = ReadInt(json, "countryId");
    auto rows = RatingRows::Read(json, false);
    for (auto& row : rows) row.Country = country;
    const std::int64_t dateStart = ReadLong(json, "dateStart");
    const std::int64_t dateEnd = ReadLong(json, "dateEnd");
    // The local row takes its country from the held player, not from this reply.
    auto local = RatingRows::Local(json);
    DataHolder::UpdateCountryRating(std::move(rows), country, dateStart, dateEnd, std::move(local));
}
