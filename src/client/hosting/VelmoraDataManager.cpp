/*
 * Builds the record a hosted game starts from and closes the room clients when the game is left.
 * Both builders take the shared fields from CommonRecord, add those of their own reply, fill the
 * players and end in SetInitGame, which replaces the current record and picks the local player out
 * of it. Absent optional texts become empty strings on the way. ExitGame works on the session
 * managers of the same device and leaves the record in place.
 */
#include "client/hosting/VelmoraDataManager.h"

#include <exception>
#include <vector>

#include "client/brixel/MultiplayerManager.h"
#include "client/core/ClientConfig.h"
#include "client/core/Globals.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/Diagnostics.h"
#include "engine/Ref.h"

namespace {
// A session manager's room client goes: disconnected first, so the room sees the player leave,
// then dropped, which ends its per-frame service.
template <class Manager>
void DropRoomClient(Manager* manager) {
    if (!manager) return;
    // A manager that watches its client lets go of it itself, so that the disconnect starts no retry.
    if constexpr (requires { manager->DropClient(); }) {
        // The choice is made at compile time, but the lines after this block are not in an else
        // branch: they are instantiated for each Manager, so even a type with DropClient needs a
        // client member that supports them.
        manager->DropClient();
        return;
    }
    // The client may be missing or already disconnected; only a remaining connection is told to
    // leave, while the pointer is cleared in each case.
    if (manager->client && manager->client->State() != realtime::ClientState::Disconnected) {
        manager->client->Disconnect();
    }
    manager->client.reset();
}

template <class Sessions>
void FillPlayers(::InitGameRequest& record, const Sessions& sessions) {
    record.UsersSessions.clear();
    record.UsersSessions.reserve(sessions.size());
    for (const GroupGameUserSessionMessage& session : sessions) {
        // Each entry is a new shared object, which lets CurrentUser point into the list instead of
        // holding a copy that later changes would miss.
        record.UsersSessions.push_back(std::make_shared<UserSession>(session.GetUserSession()));
    }
}
}  // namespace

VelmoraDataManager* VelmoraDataManager::instance() { return engine::DeviceInstance<VelmoraDataManager>::Find(); }

VelmoraDataManager* VelmoraDataManager::instance(engine::Device& device) {
    return engine::DeviceInstance<VelmoraDataManager>::Find(device);
}

void VelmoraDataManager::Awake() { engine::DeviceInstance<VelmoraDataManager>::Set(GetDevice(), this); }

void VelmoraDataManager::SetInitGame(std::shared_ptr<::InitGameRequest> record) {
    InitGame = std::move(record);
    // A record without a flagged entry must not leave the previous game's player as the local one.
    CurrentUser.reset();
    if (!InitGame) return;
    // There is no break, so a later flag wins: with entries 0 and 2 flagged, entry 2 ends up as
    // CurrentUser. Null entries are passed over.
    for (const auto& session : InitGame->UsersSessions)
        if (session && session->CurrentUser) CurrentUser = session;
}

std::shared_ptr<::InitGameRequest> VelmoraDataManager::CommonRecord(const GameInfoMessage& gameInfo) const {
    // SERVER_IP and GetUserSessionId take no device argument, so the scope has to name this
    // manager's device before they are called.
    engine::Device::Scope scope(GetDevice());
    const ClientConfig config(GetDevice());
    auto record = std::make_shared<::InitGameRequest>();
    record->VelmoraServerIP = Tarnwick::Globals::SERVER_IP();
    record->VelmoraServerPort = config.GamesMetadataPort();
    record->UserSessionId = VelmoraServices::GetUserSessionId();
    record->CloudAppId = gameInfo.CloudAppId.value_or("");
    record->StopGameDisconnectionSeconds = gameInfo.StopGameDisconnectionSeconds;
    record->MaxPlayTimeSeconds = gameInfo.MaxPlayTimeSeconds;
    record->MaxResumeTimeSeconds = gameInfo.MaxResumeTimeSeconds;
    record->MaxStartTimeSeconds = gameInfo.MaxStartTimeSeconds;
    record->ID = config.LaunchMarker();
    return record;
}

void VelmoraDataManager::InitDemoGameRequest(const GameInfoMessage& gameInfo,
                                             const DemoGameMetadataResponse& demoGameMetadata) {
    std::shared_ptr<::InitGameRequest> record = CommonRecord(gameInfo);
    record->Region = demoGameMetadata.Region.value_or("");
    record->VsComp = true;
    record->GameId = gameInfo.GameId.value_or("");
    record->GameInstructions = demoGameMetadata.GameInstructions.value_or(std::vector<std::int32_t>{});
    FillPlayers(*record, demoGameMetadata.UsersSessions.value_or(std::vector<GroupGameUserSessionMessage>{}));
    record->RoomName = demoGameMetadata.RoomName.value_or("");
    record->PlayerTtl = demoGameMetadata.PlayerTtl;
    record->EmptyRoomTtl = demoGameMetadata.EmptyRoomTtl;
    // When this is empty, RealTimeClient connects by Region instead.
    record->ServerAddress = demoGameMetadata.ServerAddress.value_or("");
    SetInitGame(std::move(record));
}

void VelmoraDataManager::InitGameRequest(const GameInfoMessage& gameInfo,
                                         const GroupGameSessionMessage& groupGameMessage) {
    std::shared_ptr<::InitGameRequest> record = CommonRecord(gameInfo);
    record->Region = groupGameMessage.Region.value_or("");
    record->VsComp = groupGameMessage.VSComp;
    record->GroupId = groupGameMessage.GroupGameId.value_or("");
    record->GameId = groupGameMessage.GameId.value_or("");
    // Both levels can be absent, so both are tested before the dereference; otherwise
    // GameInstructions keeps its default.
    if (groupGameMessage.GroupGameInstructions && groupGameMessage.GroupGameInstructions->Instructions) {
        record->GameInstructions = *groupGameMessage.GroupGameInstructions->Instructions;
    }
    // The entries sent, not the seats: a group with more entries than seats keeps them all.
    FillPlayers(*record, groupGameMessage.Sessions.value_or(std::vector<GroupGameUserSessionMessage>{}));
    record->RoomName = groupGameMessage.RoomName.value_or("");
    record->PlayerTtl = groupGameMessage.PlayerTtl;
    record->EmptyRoomTtl = groupGameMessage.EmptyRoomTtl;
    record->ServerAddress = groupGameMessage.ServerAddress.value_or("");
    SetInitGame(std::move(record));
}

void VelmoraDataManager::ExitGame(bool abandon) {
    // One handler covers all the steps: when a drop throws, the steps after it are skipped,
    // OnExitGame included, and the caller gets the same exception once it is logged.
    try {
        DropRoomClient(MultiplayerManager::instance(GetDevice()));
        DropRoomClient(PlopwoodMultiplayerManager::instance(GetDevice()));
        if (OnExitGame.HasListeners()) OnExitGame.Raise(abandon);
    } catch (...) {
        GetDevice().Log().Error("VelmoraDataManager :: ExitGame failed: " +
                                engine::ExceptionText(std::current_exception()));
        throw;
    }
}
