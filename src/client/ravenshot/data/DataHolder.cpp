/*
 * Keeps the player, the rating tables and the weapon list in one device-local record, and replaces
 * a table as a whole when new rows arrive. Tournament, global and country rows are sorted and
 * stored in one step. The friends table takes two: UpdateFriendsRating fills a buffer and requests
 * a score for each friend, then each OnFriendScoreReceived updates its row and ranks the buffer
 * again. The accessors hand out references and pointers into this shared record, so later updates
 * change what they show.
 */
#include "client/ravenshot/data/DataHolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/MenuShell.h"
#include "client/ravenshot/data/PlayerFile.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace {

struct Holder {
    std::shared_ptr<PlayerData> player;
    RatingTable global;
    RatingTable country;
    RatingTable tournament;
    RatingTable friends;
    std::optional<std::vector<Weapon>> weapons;
    std::vector<TableUnit> buffer;
};

Holder& State() { return engine::DeviceLocal<Holder>::Get(); }

// Takes the rows by value, so callers can move their list in and have it sorted without a copy.
std::vector<TableUnit> SortedByPosition(std::vector<TableUnit> rows) {
    std::sort(rows.begin(), rows.end(), [](const TableUnit& a, const TableUnit& b) { return a.CompareTo(b) < 0; });
    return rows;
}

}  // namespace

PlayerData* DataHolder::Player() { return State().player.get(); }
void DataHolder::SetPlayer(std::shared_ptr<PlayerData> player) { State().player = std::move(player); }

// Unlike SetPlayer, this also passes on the nickname, loads the weapon choice and refreshes the
// menu. A null player clears the stored one and still refreshes the menu.
void DataHolder::UpdatePlayer(std::shared_ptr<PlayerData> player) {
    State().player = std::move(player);
    if (PlayerData* p = Player()) {
        Ravenshot::ApplicationManager::SetLocalNickName(p->Name);
        p->LoadActiveWeapons();
    }
    MenuShell::OnPlayerUpdated();
}

void DataHolder::UpdatePlayerExp(std::int32_t value) {
    if (PlayerData* p = Player()) p->Experience = value;
    MenuShell::OnPlayerUpdated();
}

RatingTable& DataHolder::GlobalRating() { return State().global; }
RatingTable& DataHolder::CountryRating() { return State().country; }
RatingTable& DataHolder::Tournament() { return State().tournament; }
RatingTable& DataHolder::FriendsRating() { return State().friends; }
std::optional<std::vector<Weapon>>& DataHolder::GameWeapons() { return State().weapons; }

// Null means either that the list is not filled yet or that no weapon has this id. The pointer
// leads into the stored vector and must not be kept once that list is replaced or resized.
const Weapon* DataHolder::FindWeapon(std::int32_t id) {
    const auto& weapons = State().weapons;
    if (!weapons) return nullptr;
    const auto it = std::find_if(weapons->begin(), weapons->end(), [&](const Weapon& w) { return w.ID == id; });
    return it == weapons->end() ? nullptr : &*it;
}

const Weapon& DataHolder::GetWeaponByID(std::int32_t id) {
    if (const Weapon* w = FindWeapon(id)) return *w;
    throw std::invalid_argument("Wrong ID provided: no weapon with such ID: " + std::to_string(id));
}

void DataHolder::UpdateTournament(std::string description, std::int32_t playerCount, std::int64_t dateStart,
                                  std::int64_t dateEnd, std::vector<TableUnit> contents,
                                  std::optional<TableUnit> localPlayer) {
    RatingTable table(SortedByPosition(std::move(contents)), dateStart, dateEnd, std::move(description));
    table.PlayerCount = playerCount;
    table.SetLocalPlayer(std::move(localPlayer));
    // Assigned only when complete. A reference obtained earlier from Tournament() stays valid and
    // now shows the new contents.
    State().tournament = std::move(table);
}

void DataHolder::UpdateGlobalRating(std::vector<TableUnit> contents, std::int64_t dateStart, std::int64_t dateEnd,
                                    std::optional<TableUnit> localPlayer) {
    RatingTable table(SortedByPosition(std::move(contents)), dateStart, dateEnd, "Global Rating");
    table.SetLocalPlayer(std::move(localPlayer));
    State().global = std::move(table);
}

void DataHolder::UpdateCountryRating(std::vector<TableUnit> contents, std::int32_t country, std::int64_t dateStart,
                                     std::int64_t dateEnd, std::optional<TableUnit> localPlayer) {
    RatingTable table(SortedByPosition(std::move(contents)), dateStart, dateEnd, "Country Rating");
    table.Country = country;
    table.SetLocalPlayer(std::move(localPlayer));
    State().country = std::move(table);
}

void DataHolder::UpdateFriendsRating(const std::vector<Friend>& friends) {
    auto& buffer = State().buffer;
    // Starts a new round. Unless the list is empty, the visible friends table stays as it was
    // until a score comes in.
    buffer.clear();
    for (const Friend& f : friends) {
        TableUnit row;
        row.Name = f.name;
        row.FacebookID = f.id;
        buffer.push_back(std::move(row));
    }
    // With no friends there is no request whose answer would rebuild the table, so the old one is
    // emptied here.
    if (friends.empty()) {
        State().friends = RatingTable({}, "Friends Rating");
        return;
    }
    // Sent only after the buffer is complete, so even an answer that came during Dispatch would
    // find its row.
    for (const Friend& f : friends) {
        NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::GetPlayerExpByFacebookID, NetArg(f.id));
    }
}

void DataHolder::OnFriendScoreReceived(const std::string& id, std::int32_t value, std::int32_t countryId) {
    auto& buffer = State().buffer;
    const auto it = std::find_if(buffer.begin(), buffer.end(), [&](const TableUnit& r) { return r.FacebookID == id; });
    // An id that is not in the buffer changes no row, but the table is still rebuilt below.
    if (it != buffer.end()) {
        it->Value = value;
        it->Country = countryId;
    }
    std::vector<TableUnit> rows;
    // Rows with a negative value stay out of the table but remain in the buffer, so a later score
    // can bring them in.
    std::copy_if(buffer.begin(), buffer.end(), std::back_inserter(rows),
                 [](const TableUnit& r) { return r.Value >= 0; });
    // The local player is added to this copy and not to the buffer, so repeated answers neither
    // duplicate the row nor leave an old experience value in it.
    if (const PlayerData* p = Player()) {
        TableUnit me;
        me.Name = p->Name;
        me.Value = p->Experience;
        me.UserID = RequestManager::UserID();
        me.Country = p->Country;
        rows.push_back(std::move(me));
    }
    // Rows that compare equal keep their order: friends as they were listed, then the local
    // player, who was appended last. Positions run from 1 without shared places, so three rows get
    // 1, 2 and 3 even when two are tied.
    std::stable_sort(rows.begin(), rows.end(), TableUnit::CompareByExp);
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Position = static_cast<std::int32_t>(i + 1);
    State().friends = RatingTable(std::move(rows), "Friends Rating");
}

std::filesystem::path DataHolder::CacheFile() { return engine::Device::Current().DataDir() / "cache" / "player.bin"; }

bool DataHolder::CachePlayer(const PlayerData& player) {
    // Fetched outside the try block because the handler needs it for logging.
    engine::Device& device = engine::Device::Current();
    try {
        PlayerFile::Write(CacheFile(), player);
        return true;
    } catch (const std::exception& e) {
        device.Log().Error(std::string("cannot cache the player: ") + e.what());
        return false;
    }
}

// Nothing is caught here, unlike in CachePlayer, so a caller that may run before the first write
// must handle the exception. The player is only returned; the stored one does not change.
std::optional<PlayerData> DataHolder::LoadPlayerFromCache() {
    std::string error;
    auto player = PlayerFile::Read(CacheFile(), &error);
    if (!player) engine::Device::Current().Log().Warning("cached player not read: " + error);
    return player;
}
