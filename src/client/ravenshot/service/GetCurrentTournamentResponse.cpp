/*
 * Turns a tournament reply into table rows, the local player's row and the period's dates, and
 * hands them to the data holder in one update.
 */
#include "client/ravenshot/service/GetCurrentTournamentResponse.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/RatingRows.h"

void GetCurrentTournamentResponse::HandleData(const nlohmann::json& json) {
    const std::int64_t dateStart = ReadLong(json, "dateStart");
    const std::int64_t dateEnd = ReadLong(json, "dateEnd");
    const std::int32_t playerCount = ReadInt(json, "playerCount");
    // Tournament rows carry their own country, hence true.
    auto rows = RatingRows::Read(json, true);
    auto local = RatingRows::Local(json);
    DataHolder::UpdateTournament("Tournament", playerCount, dateStart, dateEnd, std::move(rows), std::move(local));
}
