/*
 * Answers questions about the current room from one per-device slot of overrides, falling back to
 * the application manager where the slot has none. The other queries go through the client lookup,
 * so an override changes them all together. Without a client or a room they return null, false or
 * -1 instead of failing.
 */
#include "client/ravenshot/match/MatchRoom.h"

#include "client/ravenshot/app/ApplicationManager.h"
#include "engine/DeviceLocal.h"

namespace {
// The defaults mean that nothing is set: no client override, no view owner, and the start record's
// time limit. The client is a bare pointer, so whoever hands one in must keep it alive until it is
// replaced or cleared.
struct Slot {
    realtime::Client* client = nullptr;
    std::int32_t viewOwner = -1;
    int maxStartSeconds = -1;
};
Slot& TheSlot() { return engine::DeviceLocal<Slot>::Get(); }
}  // namespace

realtime::Client* MatchRoom::Client() {
    if (TheSlot().client) return TheSlot().client;
    auto* manager = Ravenshot::ApplicationManager::Instance();
    return manager ? manager->Client() : nullptr;
}

void MatchRoom::Use(realtime::Client* client) { TheSlot().client = client; }

int MatchRoom::MaxStartTimeSeconds() {
    // Zero counts as a set value, because it means no limit; only a negative one falls through to
    // the record.
    if (TheSlot().maxStartSeconds >= 0) return TheSlot().maxStartSeconds;
    auto* manager = Ravenshot::ApplicationManager::Instance();
    return manager && manager->Record() ? manager->Record()->MaxStartTimeSeconds : 0;
}

void MatchRoom::SetMaxStartTimeSeconds(int seconds) { TheSlot().maxStartSeconds = seconds; }

const realtime::Room* MatchRoom::Room() {
    realtime::Client* client = Client();
    return client && client->InRoom() ? client->CurrentRoom() : nullptr;
}

bool MatchRoom::IsMaster() {
    const realtime::Room* room = Room();
    return room && room->masterClientId == Client()->LocalPlayer().actorNumber;
}

std::int32_t MatchRoom::MasterActor() {
    const realtime::Room* room = Room();
    return room ? room->masterClientId : -1;
}

std::int32_t MatchRoom::LocalActor() {
    realtime::Client* client = Client();
    return client && client->InRoom() ? client->LocalPlayer().actorNumber : -1;
}

// Outside a room LocalActor is -1, the same as an unset owner, so equality alone would claim the
// views there.
bool MatchRoom::OwnsViews() { return TheSlot().viewOwner >= 0 && TheSlot().viewOwner == LocalActor(); }

void MatchRoom::SetViewOwner(std::int32_t actor) { TheSlot().viewOwner = actor; }

void MatchRoom::TransferViews(std::int32_t actor) {
    // The owner is noted on every device that calls this, before the master check, since OwnsViews
    // reads the local note and not the room.
    SetViewOwner(actor);
    realtime::Client* client = Client();
    if (!IsMaster() || client == nullptr) return;
    for (const std::int32_t view : {CameraViewId, TargetViewId}) {
        if (client->ViewOwner(view) != actor) client->TransferViewOwnership(view, actor);
    }
}
