#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/MultiplayerLevel.h"
#include "client/ravenshot/app/PlayerInfo.h"
#include "realtime/Value.h"

// The record of the current match, once per device: none until a match is set up.
class MatchInformation {
public:
    static MatchInformation* Instance();
    static MatchInformation& Create();
    static void Dispose();

    std::shared_ptr<BaseMode> GameMode;
    MultiplayerLevel Level;
    std::vector<PlayerInfo> Players;
    bool AdditionalRound = false;
    bool ReplaySameMatch = false;
    bool NextCareerTask = false;

    // Offline Players[id] (none past the end); online the entry of that actor number, or none.
    PlayerInfo* GetPlayer(int id);
    // Offline the first and second entries; online by the room's local flag. Throw
    // std::runtime_error "Local player not found." when there is none.
    PlayerInfo& GetLocalPlayer();
    PlayerInfo& GetSecondPlayer();

    // The master writes the turn state into the room (and its own "ready_to_proceed"); with
    // raiseEvent it then tells the other client to copy it back.
    static void SaveRoomState(bool raiseEvent);
    // The other client's copy of the master's state; a state that does not check out is skipped
    // and logged, leaving the match as it was.
    static void OnClientStateSynch(const realtime::Value& data);
    // Hooks the restore onto the current bus (again, after a new bus).
    static void SubscribeToBus();

    // Why a saved room state cannot be restored; empty when it can.
    static std::string CheckRoomState(const realtime::Table& properties, int rounds,
                                      const std::vector<std::int32_t>& members);
};
