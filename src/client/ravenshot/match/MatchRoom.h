#pragma once

#include <cstdint>

#include "realtime/Client.h"

// The room the match plays in, as the match controllers see it: the application manager's room
// client, or one a test or the headless match hands in.
class MatchRoom {
public:
    static realtime::Client* Client();
    // Overrides the application manager's client on this device; null clears the override.
    static void Use(realtime::Client* client);

    // Seconds the readiness wait lasts before the match is given up (0: no limit): the start
    // record's MaxStartTimeSeconds, unless one was set here.
    static int MaxStartTimeSeconds();
    // Negative: back to the record's.
    static void SetMaxStartTimeSeconds(int seconds);

    static const realtime::Room* Room();
    static bool IsMaster();
    // -1 when not in a room.
    static std::int32_t MasterActor();
    static std::int32_t LocalActor();
    // The room's networked views of the match scene: the camera's rotation and the target's pose.
    static constexpr std::int32_t CameraViewId = 1;
    static constexpr std::int32_t TargetViewId = 2;
    // Ours to stream: the camera's and the target's views follow the player whose move it is.
    static bool OwnsViews();
    static void SetViewOwner(std::int32_t actor);
    // The master hands both views to the player whose move it is; the room tells every member.
    static void TransferViews(std::int32_t actor);
};
