#pragma once

#include "realtime/Value.h"

// The local player's stored counters: matches, wins, shots, misses and bull's-eye hits.
struct PlayerStats {
    static int Matches();
    static int Wins();
    static int BullsEyeHits();
    static int Misses();
    static int Shots();
    static void SetMatches(int value);
    static void SetWins(int value);
    static void SetBullsEyeHits(int value);
    static void SetMisses(int value);
    static void SetShots(int value);

    // Counts the match that the current bus carries; the match scene hooks it once per scene, so a
    // new bus (a new match) is counted too.
    static void Subscribe();
    static void Unsubscribe();

    static void OnMatchStarted();
    static void OnMatchResults(const realtime::Value& content);
    static void OnScoresUpdated(const realtime::Value& content);
};
