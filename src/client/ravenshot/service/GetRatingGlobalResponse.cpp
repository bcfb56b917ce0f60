/*
 * Turns a global rating reply into table rows, the local player's row and the period's dates for
 * the data holder.
 */
#include "client/ravenshot/service/GetRatingGlobalResponse.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/RatingRows.h"

void GetRatingGlobalResponse::HandleData(const nlohmann::json& json) {
    // Rows can differ in country, so each one brings its own id.
    auto rows = RatingRows::Read(json, true);
    const std::int64_t dateStart = ReadLong(json, "dateStart");
    const std::int64_t dateEnd = ReadLong(json, "dateEnd");
    auto local = RatingRows::Local(json);
    DataHolder::UpdateGlobalRating(std::move(rows), dateStart, dateEnd, std::move(local));
}
