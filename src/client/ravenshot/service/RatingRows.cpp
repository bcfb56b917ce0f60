/*
 * Reads the table part shared by the tournament and rating replies. Read converts the listed
 * players in the reply's order, and Local combines the reply's position and value with what the
 * client already knows about its own player.
 */
#include "client/ravenshot/service/RatingRows.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/BaseResponse.h"
#include "client/ravenshot/service/RequestManager.h"

std::vector<TableUnit> RatingRows::Read(const nlohmann::json& json, bool withCountry) {
    std::vector<TableUnit> rows;
    for (const auto& entry : BaseResponse::ReadArray(json, "players")) {
        TableUnit row;
        row.Name = BaseResponse::ReadText(entry, "name");
        row.UserID = BaseResponse::ReadInt(entry, "userId");
        row.Position = BaseResponse::ReadInt(entry, "position");
        // Without it the row keeps its default country, and the caller fills that in.
        if (withCountry) row.Country = BaseResponse::ReadInt(entry, "countryId");
        row.Value = BaseResponse::ReadInt(entry, "value");
        row.FacebookID = BaseResponse::ReadText(entry, "facebookId");
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<TableUnit> RatingRows::Local(const nlohmann::json& json) {
    const auto& local = BaseResponse::ReadObject(json, "localPlayer");
    TableUnit row;
    row.Position = BaseResponse::ReadInt(local, "position");
    row.Value = BaseResponse::ReadInt(local, "value");
    // There may be no player yet; name and country then keep their defaults.
    if (const PlayerData* player = DataHolder::Player()) {
        row.Name = player->Name;
        row.Country = player->Country;
    }
    // Both ids come from the client's own state, as the reply's local entry is read for position
    // and value only.
    row.UserID = RequestManager::UserID();
    row.FacebookID = RequestManager::FacebookID();
    return row;
}
