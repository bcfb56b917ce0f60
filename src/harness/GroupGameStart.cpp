/*
 * Flattens a catalogue entry, a polled group and the launch context into one new InitGameRequest
 * by plain field copies. Absent optional texts become empty strings, so a reader of the record
 * cannot tell missing from empty.
 */
#include "harness/GroupGameStart.h"

#include <vector>

namespace harness {

std::shared_ptr<InitGameRequest> MakeGroupGameStart(const GameInfoMessage& game, const GroupGameSessionMessage& group,
                                                    const GameStartContext& context) {
    auto record = std::make_shared<InitGameRequest>();
    record->VelmoraServerIP = context.serverAddress;
    record->VelmoraServerPort = context.serverPort;
    record->UserSessionId = context.sessionId;
    record->CloudAppId = game.CloudAppId.value_or("");
    record->Region = group.Region.value_or("");
    record->VsComp = group.VSComp;
    record->GroupId = group.GroupGameId.value_or("");
    record->GameId = group.GameId.value_or("");
    record->StopGameDisconnectionSeconds = game.StopGameDisconnectionSeconds;
    record->MaxPlayTimeSeconds = game.MaxPlayTimeSeconds;
    record->MaxResumeTimeSeconds = game.MaxResumeTimeSeconds;
    record->MaxStartTimeSeconds = game.MaxStartTimeSeconds;
    // Both the wrapper and its inner value must be present before they are dereferenced; otherwise
    // GameInstructions keeps the value it was constructed with.
    if (group.GroupGameInstructions && group.GroupGameInstructions->Instructions) {
        record->GameInstructions = *group.GroupGameInstructions->Instructions;
    }
    // An absent list counts as empty. The copy that value_or returns lives until the loop ends,
    // and each player gets a separate UserSession.
    for (const GroupGameUserSessionMessage& session :
         group.Sessions.value_or(std::vector<GroupGameUserSessionMessage>{})) {
        record->UsersSessions.push_back(std::make_shared<UserSession>(session.GetUserSession()));
    }
    record->RoomName = group.RoomName.value_or("");
    record->PlayerTtl = group.PlayerTtl;
    record->EmptyRoomTtl = group.EmptyRoomTtl;
    record->ServerAddress = group.ServerAddress.value_or("");
    record->ID = context.launchMarker;
    return record;
}

}  // namespace harness
