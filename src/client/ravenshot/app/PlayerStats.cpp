/*
 * Stores the counters in the device's preferences and raises them from three bus events. Matches
 * and wins count only in a mode that is not single-player, while shots, misses and bull's-eyes
 * count in any mode, provided the shot is flagged as the local player's.
 */
#include "client/ravenshot/app/PlayerStats.h"

#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "engine/Device.h"
#include "engine/Prefs.h"

namespace {
engine::Prefs& P() { return engine::Device::Current().Prefs(); }
void Add(const char* key, int n) { P().SetInt(key, P().GetInt(key) + n); }
// A missing record or mode answers false, so such a match is not counted.
bool TwoPlayer() {
    MatchInformation* match = MatchInformation::Instance();
    return match && match->GameMode && !match->GameMode->IsSinglePlayer;
}
// Its address is the owner key for the hooks; the value is not read.
const int kOwner = 0;
}  // namespace

int PlayerStats::Matches() { return P().GetInt("matches"); }
int PlayerStats::Wins() { return P().GetInt("wins"); }
int PlayerStats::BullsEyeHits() { return P().GetInt("bullsEyeHits"); }
int PlayerStats::Misses() { return P().GetInt("misses"); }
int PlayerStats::Shots() { return P().GetInt("shots"); }
void PlayerStats::SetMatches(int value) { P().SetInt("matches", value); }
void PlayerStats::SetWins(int value) { P().SetInt("wins", value); }
void PlayerStats::SetBullsEyeHits(int value) { P().SetInt("bullsEyeHits", value); }
void PlayerStats::SetMisses(int value) { P().SetInt("misses", value); }
void PlayerStats::SetShots(int value) { P().SetInt("shots", value); }

void PlayerStats::Subscribe() {
    // Drops the former hooks first; otherwise a second call would count each event twice.
    Unsubscribe();
    Observer::Subscribe(GameEvent::MatchResultsReady, {&kOwner, 0},
                        [](const realtime::Value& v) { OnMatchResults(v); });
    Observer::Subscribe(GameEvent::UpdateScores, {&kOwner, 0}, [](const realtime::Value& v) { OnScoresUpdated(v); });
    Observer::Subscribe(GameEvent::MatchStarted, {&kOwner, 0}, [](const realtime::Value&) { OnMatchStarted(); });
}

void PlayerStats::Unsubscribe() { Observer::Unsubscribe({&kOwner, 0}); }

void PlayerStats::OnMatchStarted() {
    if (TwoPlayer()) Add("matches", 1);
}

void PlayerStats::OnMatchResults(const realtime::Value& content) {
    if (!TwoPlayer()) return;
    const auto* parts = content.TryGet<realtime::Array>();
    // An empty list, or a first entry that is not a bool, is taken as no win.
    const bool* won = parts && !parts->empty() ? (*parts)[0].TryGet<bool>() : nullptr;
    if (won && *won) Add("wins", 1);
}

void PlayerStats::OnScoresUpdated(const realtime::Value& content) {
    const auto* parts = content.TryGet<realtime::Array>();
    // The first part is the local flag and the third the score; the middle one is not read.
    if (parts == nullptr || parts->size() != 3) return;
    const bool* local = (*parts)[0].TryGet<bool>();
    const float* score = (*parts)[2].TryGet<float>();
    if (!local || !*local || !score) return;
    Add("shots", 1);
    MatchInformation* match = MatchInformation::Instance();
    const bool decisive = match && match->AdditionalRound;
    // A miss is also a shot: a score of 0 raises both counters.
    if (*score <= 0) {
        // In the additional round a score equal to Bullseye adds no hit, while SecondBullsEye
        // still does.
        Add("misses", 1);
    } else if (*score == Misc::Globals::SecondBullsEye || (*score == Misc::Globals::Bullseye && !decisive)) {
        Add("bullsEyeHits", 1);
    }
}
