/*
 * Keeps one match record per device and carries the turn state between the two clients through the
 * room's properties. The master writes the properties and raises SynchClientState; the other
 * client checks them as a whole with CheckRoomState and only then copies them into
 * MatchController, ScoreController and the record. Each side also sets its own
 * PlayerReadyToProceed flag. Player lookup follows one of two schemes: the position in the list
 * offline, the actor number or the local flag online.
 */
#include "client/ravenshot/app/MatchInformation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "client/ravenshot/match/ScoreController.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace {
// The per-device slot. A null record means no match is set up, and Instance() then returns
// nullptr.
struct Current {
    std::unique_ptr<MatchInformation> record;
};
using Keys = Misc::Globals::RoomKeys;

std::string Key(std::string_view k) { return std::string(k); }

// The result points into the table, so it must not outlive the table or the entry; nullptr means
// the key is absent.
const realtime::Value* Find(const realtime::Table& table, std::string_view key) {
    const auto it = table.find(std::string(key));
    return it == table.end() ? nullptr : &it->second;
}

// An absent value, a value of another type, too many entries, a NaN or an infinity all fail. An
// empty list passes unless exactLength is given, where 0 stands for no exact demand.
bool FiniteScores(const realtime::Value* value, std::size_t maxLength, std::size_t exactLength = 0) {
    const auto* scores = value ? value->TryGet<realtime::FloatArray>() : nullptr;
    if (scores == nullptr || scores->size() > maxLength) return false;
    if (exactLength && scores->size() != exactLength) return false;
    return std::all_of(scores->begin(), scores->end(), [](float f) { return std::isfinite(f); });
}

// Only the address matters: it is the owner key under which the handler is hooked and later
// removed.
const realtime::Value kBusOwner;
}  // namespace

MatchInformation* MatchInformation::Instance() { return engine::DeviceLocal<Current>::Get().record.get(); }

// Replaces an earlier record, so pointers and references taken from the old one are dangling after
// this call.
MatchInformation& MatchInformation::Create() {
    auto& slot = engine::DeviceLocal<Current>::Get().record;
    slot = std::make_unique<MatchInformation>();
    SubscribeToBus();
    return *slot;
}

void MatchInformation::Dispose() {
    Observer::Unsubscribe({&kBusOwner, 0});
    engine::DeviceLocal<Current>::Get().record.reset();
}

void MatchInformation::SubscribeToBus() {
    // Removing the old hook first keeps a repeated call from running the restore twice for one
    // event.
    Observer::Unsubscribe({&kBusOwner, 0});
    Observer::Subscribe(GameEvent::SynchClientState, {&kBusOwner, 0},
                        [](const realtime::Value& data) { OnClientStateSynch(data); });
}

PlayerInfo* MatchInformation::GetPlayer(int id) {
    if (!MainSceneManager::Online()) {
        if (id < 0 || static_cast<std::size_t>(id) >= Players.size()) return nullptr;
        return &Players[static_cast<std::size_t>(id)];
    }
    // The returned pointer leads into the Players vector and does not survive a change that moves
    // its elements.
    for (auto& p : Players) {
        if (p.AssosiatedNetworkPlayer && p.AssosiatedNetworkPlayer->actorNumber == id) return &p;
    }
    return nullptr;
}

PlayerInfo& MatchInformation::GetLocalPlayer() {
    if (!MainSceneManager::Online()) {
        if (Players.empty()) throw std::runtime_error("Local player not found.");
        return Players[0];
    }
    for (auto& p : Players) {
        if (p.AssosiatedNetworkPlayer && p.AssosiatedNetworkPlayer->isLocal) return p;
    }
    throw std::runtime_error("Local player not found.");
}

PlayerInfo& MatchInformation::GetSecondPlayer() {
    if (!MainSceneManager::Online()) {
        if (Players.size() < 2) throw std::runtime_error("Second player not found.");
        return Players[1];
    }
    for (auto& p : Players) {
        // An entry without a network player counts as the second player too, so it is found before
        // anyone has been attached to it.
        if (!p.AssosiatedNetworkPlayer || !p.AssosiatedNetworkPlayer->isLocal) return p;
    }
    throw std::runtime_error("Second player not found.");
}

// Does nothing offline or on the client that is not the master, so the room has a single writer of
// the turn state.
void MatchInformation::SaveRoomState(bool raiseEvent) {
    if (!MainSceneManager::Online() || !MatchRoom::IsMaster()) return;
    MatchInformation* match = Instance();
    realtime::Client* client = MatchRoom::Client();
    if (match == nullptr || client == nullptr) return;
    const auto& ids = MatchController::PlayerIds();
    // Starts from a copy of the present properties, so keys that are not turn state go back with
    // the values they had.
    realtime::Table table = client->CurrentRoom()->properties;
    table[Key(Keys::CurrentRound)] = MatchController::CurrentRound();
    table[Key(Keys::PlayerIds)] = realtime::IntArray(ids.begin(), ids.end());
    table[Key(Keys::ActivePlayer)] = MatchController::ActivePlayerID();
    ScoreController* scores = ScoreController::Instance();
    table[Key(Keys::FirstPlayerScores)] = scores ? scores->GetFirstPlayerScores() : realtime::FloatArray{};
    table[Key(Keys::SecondPlayerScores)] = scores ? scores->GetSecondPlayerScores() : realtime::FloatArray{};
    table[Key(Keys::IsDecisiveShot)] = match->AdditionalRound;
    // Entry k belongs to ids[k], not to a fixed player: with ids {2, 1} the first value is actor
    // 2's shot. An id with no player entry leaves 0.
    realtime::FloatArray decisive{0.0f, 0.0f};
    for (std::size_t k = 0; k < 2 && k < ids.size(); ++k) {
        if (const PlayerInfo* p = match->GetPlayer(ids[k])) decisive[k] = p->DecisiveShot;
    }
    table[Key(Keys::DecisiveScores)] = decisive;
    client->SetRoomProperties(table);
    client->SetLocalPlayerProperties(realtime::Table{{Key(Keys::PlayerReadyToProceed), true}});
    // Comes after the properties are written, because the receiver takes the state from its room
    // and not from the event. If the event reaches the master itself, its handler returns at once.
    if (raiseEvent) Observer::DispatchGameEvent(GameEvent::SynchClientState, false);
}

// OnClientStateSynch dereferences what it reads without further tests, so a key added there needs
// its presence and type checked here.
std::string MatchInformation::CheckRoomState(const realtime::Table& properties, int rounds,
                                             const std::vector<std::int32_t>& members) {
    const auto* round = Find(properties, Keys::CurrentRound);
    const auto* roundValue = round ? round->TryGet<std::int32_t>() : nullptr;
    // The round may equal the number of rounds: with 5 rounds, 0 to 5 pass and 6 fails.
    if (!roundValue || *roundValue < 0 || *roundValue > rounds) return "the round is missing or out of range";
    const auto* ids = Find(properties, Keys::PlayerIds);
    const auto* idList = ids ? ids->TryGet<realtime::IntArray>() : nullptr;
    const auto member = [&](std::int32_t actor) {
        return std::find(members.begin(), members.end(), actor) != members.end();
    };
    // The size test has to come first, as the rest of the condition reads both entries.
    if (!idList || idList->size() != 2 || (*idList)[0] == (*idList)[1] || !member((*idList)[0]) ||
        !member((*idList)[1])) {
        return "the turn order is not the room's two players";
    }
    const auto* active = Find(properties, Keys::ActivePlayer);
    const auto* activeValue = active ? active->TryGet<std::int32_t>() : nullptr;
    if (!activeValue || (*activeValue != (*idList)[0] && *activeValue != (*idList)[1])) {
        return "the active player is not one of the two";
    }
    // The cast cannot wrap: a round between 0 and rounds was found above, so rounds is not
    // negative.
    const auto maxScores = static_cast<std::size_t>(rounds);
    if (!FiniteScores(Find(properties, Keys::FirstPlayerScores), maxScores) ||
        !FiniteScores(Find(properties, Keys::SecondPlayerScores), maxScores)) {
        return "the scores are not at most one finite score per round";
    }
    const auto* decisive = Find(properties, Keys::IsDecisiveShot);
    if (!decisive || !decisive->Is<bool>()) return "the decisive flag is missing";
    if (!FiniteScores(Find(properties, Keys::DecisiveScores), 2, 2)) return "the decisive scores are not two";
    return {};
}

// All or nothing: the check runs before the first write, so a bad state cannot leave the match
// half restored. The event's own data is not used.
void MatchInformation::OnClientStateSynch(const realtime::Value&) {
    if (!MainSceneManager::Online() || MatchRoom::IsMaster()) return;
    MatchInformation* match = Instance();
    realtime::Client* client = MatchRoom::Client();
    const realtime::Room* room = MatchRoom::Room();
    if (match == nullptr || room == nullptr) return;
    std::vector<std::int32_t> members;
    for (const auto& [actor, player] : room->players) members.push_back(actor);
    const realtime::Table& props = room->properties;
    const std::string problem = CheckRoomState(props, MatchController::Rounds(), members);
    if (!problem.empty()) {
        // The master's proceed wait needs this device's flag: the match goes on from the turn
        // state this device holds, rather than stalling for good.
        engine::Device::Current().Log().Warning("the match state from the room is not restored (" + problem +
                                                "); this device keeps its own");
        if (client != nullptr) {
            client->SetLocalPlayerProperties(realtime::Table{{Key(Keys::PlayerReadyToProceed), true}});
        }
        return;
    }
    // From here on the dereferences rest on CheckRoomState having found each key with the right
    // type.
    MatchController::SetCurrentRound(*Find(props, Keys::CurrentRound)->TryGet<std::int32_t>());
    const auto& ids = *Find(props, Keys::PlayerIds)->TryGet<realtime::IntArray>();
    MatchController::PlayerIds().assign(ids.begin(), ids.end());
    MatchController::SetActivePlayerID(*Find(props, Keys::ActivePlayer)->TryGet<std::int32_t>());
    // Without a score controller the scores are passed over and the rest of the state is still
    // restored.
    if (ScoreController* scores = ScoreController::Instance()) {
        scores->SetFirstPlayerScores(*Find(props, Keys::FirstPlayerScores)->TryGet<realtime::FloatArray>());
        scores->SetSecondPlayerScores(*Find(props, Keys::SecondPlayerScores)->TryGet<realtime::FloatArray>());
    }
    match->AdditionalRound = *Find(props, Keys::IsDecisiveShot)->TryGet<bool>();
    const auto& decisive = *Find(props, Keys::DecisiveScores)->TryGet<realtime::FloatArray>();
    // Uses the same order as SaveRoomState, so each shot returns to the actor it was saved for.
    for (std::size_t k = 0; k < 2; ++k) {
        if (PlayerInfo* p = match->GetPlayer(ids[k])) p->DecisiveShot = decisive[k];
    }
    // Raised last, so the flag does not announce this device as ready before the copied state is
    // in place.
    client->SetLocalPlayerProperties(realtime::Table{{Key(Keys::PlayerReadyToProceed), true}});
}
