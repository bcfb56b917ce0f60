/*
 * Numbers the match events so that one value serves both as the key for handlers on the device and
 * as the code sent over the room. Devices in a room must agree on these numbers, so changing one
 * changes what the others understand.
 */
#pragma once

#include <cstdint>

// The rifle match's events; each value is also the room event code.
enum class GameEvent : std::uint8_t {
    BothPlayersReady = 0,
    InitStarted = 1,
    MatchStarted = 2,
    ReportPlayerInited = 3,
    Shoot = 4,
    OnShot = 5,
    UpdateScores = 6,
    WeaponReady = 7,
    MoveEnded = 8,
    PlayerInitiating = 9,
    ShowWeapon = 10,
    HideWeapon = 11,
    WeaponHidden = 12,
    ControlPlayerUI = 13,
    ShowTargetZoomed = 14,
    AfterShotAnimationsFinished = 15,
    MatchFinished = 16,
    MatchResultsReady = 17,
    StartOfflineMatch = 18,
    InitTarget = 19,
    TargetInited = 20,
    SyncViewRotation = 21,
    AchievementUnlocked = 22,
    AchievementReadyToShow = 23,
    SynchClientState = 24,
    PlayerLeftRoom = 25,
    PlayerReconnected = 26,
    Disconnected = 27,
    Connected = 28,
    ResetAndProceed = 29,
    OfflinePlayerReady = 30,
};

// Has to equal the highest value above: received codes beyond it are ignored without a warning, so
// an added event 31 would never arrive while this stays 30.
inline constexpr int LastGameEvent = 30;
