/*
 * Answers the questions a match asks of its mode: how long a move lasts, whether play goes on
 * after it and what is announced at the end. Round data is read afresh from the current match's
 * level on every call, so these methods need a MatchInformation instance. After a move,
 * CheckTaskFinishedOrGoToNextRound changes round and turn through MatchController, and
 * OnGameFinished later turns the scores into a MatchResultsReady event. Multiplayer and practice
 * take the per-player cells there while the tutorial takes a total; the other overload throws.
 */
#include "client/ravenshot/app/BaseMode.h"

#include <algorithm>
#include <stdexcept>

#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/ScoreController.h"
#include "client/ravenshot/match/ScoreItem.h"
#include "client/ravenshot/match/WeaponController.h"

namespace {
// The reference points into the live match record, so use it at once rather than keep it across a
// change of match.
const MultiplayerLevel& CurrentLevel() {
    MatchInformation* match = MatchInformation::Instance();
    if (match == nullptr) throw std::runtime_error("no match record");
    return match->Level;
}

// With three entries, round 1 reads index 1, round 3 reads index 2 and a negative round reads
// index 0. The empty check must come first: last would be -1, and std::clamp needs its lower bound
// not to exceed its upper one.
template <class T>
T Clamped(const std::vector<T>& list, int round, const char* what) {
    if (list.empty()) throw std::runtime_error(std::string("the level has no ") + what);
    const auto last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(round, 0, last))];
}

// A missing cell becomes 0 instead of being skipped, so each position in the array still matches
// its round.
realtime::Array Scores(const std::vector<ScoreItem*>& cells) {
    realtime::Array out;
    for (const ScoreItem* cell : cells) out.emplace_back(cell ? cell->GetScore() : 0.0f);
    return out;
}
}  // namespace

int BaseMode::GetRounds() const { return static_cast<int>(CurrentLevel().Distances.size()); }

float BaseMode::GetDistanceForRound(int round) const { return Clamped(CurrentLevel().Distances, round, "distances"); }

engine::Vec2 BaseMode::GetTargetPositionForRound(int round) const {
    return Clamped(CurrentLevel().TargetPositions, round, "target positions");
}

engine::Vec3 BaseMode::GetTargetRotationEulerForRound(int round) const {
    return Clamped(CurrentLevel().TargetRotations, round, "target rotations");
}

engine::Vec3 BaseMode::GetTargetScaleForRound(int round) const {
    return Clamped(CurrentLevel().TargetScales, round, "target scales");
}

float MultiplayerMode::GetRoundTime() const {
    const Weapon* weapon = WeaponController::CurrentWeapon();
    return weapon ? weapon->ShotTime : 0.0f;
}

// The round advances only once both players have shot. With two rounds, the first player's move
// just passes the turn; the second player's move raises the round to 1, and their next one to 2,
// where the tie check decides between ending and a decisive round.
bool MultiplayerMode::CheckTaskFinishedOrGoToNextRound() {
    MatchInformation* match = MatchInformation::Instance();
    const auto& ids = MatchController::PlayerIds();
    if (match == nullptr || ids.size() < 2) return true;
    std::int32_t next = ids[1];
    if (MatchController::ActivePlayerID() == ids[1]) {
        // In a decisive round the counter stays where it is, so extra shots keep playing at index
        // Rounds however often the tie repeats.
        if (!match->AdditionalRound) MatchController::GoToNextRound();
        next = ids[0];
    }
    MatchController::SetActivePlayerID(next);
    if (MatchController::CurrentRound() < MatchController::Rounds()) return false;
    // The tie is judged only when the turn is back with the first player. After the first decisive
    // shot the flag is still true, so the match waits for the second player's answer.
    if (next == ids[0] && match->Players.size() >= 2) {
        const PlayerInfo& a = match->Players[0];
        const PlayerInfo& b = match->Players[1];
        match->AdditionalRound = a.CurrentScore == b.CurrentScore && a.GetTotalScore() == b.GetTotalScore();
    }
    return !match->AdditionalRound;
}

// A match that ends before its rounds are played out counts as won by the local player. Otherwise
// the regular rounds decide, then the decisive shot; if that is equal too, the result is false.
bool MultiplayerMode::CheckLocalPlayerWon(const std::vector<ScoreItem*>& local, const std::vector<ScoreItem*>& other) {
    const int rounds = MatchController::Rounds();
    if (MatchController::CurrentRound() < rounds) return true;
    const auto sum = [rounds](const std::vector<ScoreItem*>& cells) {
        float total = 0;
        // Stops before index Rounds so the decisive shot never enters the sum; short lists and
        // null cells add nothing.
        for (int k = 0; k < rounds && k < static_cast<int>(cells.size()); ++k) {
            if (cells[static_cast<std::size_t>(k)]) total += cells[static_cast<std::size_t>(k)]->GetScore();
        }
        return total;
    };
    const auto decisive = [rounds](const std::vector<ScoreItem*>& cells) {
        const auto at = static_cast<std::size_t>(rounds);
        return at < cells.size() && cells[at] ? cells[at]->GetScore() : 0.0f;
    };
    const float mine = sum(local);
    const float theirs = sum(other);
    if (mine == theirs) return decisive(local) > decisive(other);
    return mine > theirs;
}

void MultiplayerMode::OnGameFinished(const std::vector<std::vector<ScoreItem*>>& scores) {
    // Static so that the references below have an empty list to bind to when a player's cells are
    // absent.
    static const std::vector<ScoreItem*> none;
    const auto& local = scores.size() > 0 ? scores[0] : none;
    const auto& other = scores.size() > 1 ? scores[1] : none;
    const bool won = MatchController::CurrentRound() < MatchController::Rounds() || CheckLocalPlayerWon(local, other);
    Observer::DispatchGameEvent(
        GameEvent::MatchResultsReady, true,
        realtime::Array{realtime::Value(won), realtime::Value(Scores(local)), realtime::Value(Scores(other))});
}

void MultiplayerMode::OnGameFinished(float) {
    throw std::logic_error("Multiplayer mode does not implement this method.");
}

// Check HasTime first: practice has no clock, and asking for its length throws.
float PracticeMode::GetRoundTime() const {
    throw std::logic_error("Режим тренировки не имеет ограничений по времени!");
}

// A miss advances too, so with five rounds the fifth call reaches 5 >= 5 and ends the task.
bool PracticeMode::CheckTaskFinishedOrGoToNextRound() {
    MatchController::GoToNextRound();
    return MatchController::CurrentRound() >= MatchController::Rounds();
}

void PracticeMode::OnGameFinished(const std::vector<std::vector<ScoreItem*>>&) {
    Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true);
}

void PracticeMode::OnGameFinished(float) { throw std::logic_error("Practice mode does not implement this method."); }

bool Tutorial::HasTime() const { return CurrentLevel().Time > 0; }

float Tutorial::GetRoundTime() const { return HasTime() ? CurrentLevel().Time : 0.0f; }

// At least one round, so a level that gives no shot count can still be played.
int Tutorial::GetRounds() const {
    const int shots = CurrentLevel().Shots;
    return shots > 0 ? shots : 1;
}

// Scores must be set before the first move; while it is null the round does not advance.
bool Tutorial::CheckTaskFinishedOrGoToNextRound() {
    // A miss plays the round again.
    if (Scores && Scores->GetCurrentRoundResult(true) > 0) MatchController::GoToNextRound();
    return MatchController::CurrentRound() >= MatchController::Rounds();
}

void Tutorial::OnGameFinished(const std::vector<std::vector<ScoreItem*>>&) {
    throw std::logic_error("Tutorial mode does not have OnGameFinished implementation with List<ScoreItem>[].");
}

void Tutorial::OnGameFinished(float totalScore) {
    Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true, totalScore);
}

CareerMode::CareerMode() { throw std::logic_error("Career mode is not implemented."); }

// The mode can be constructed, but each rule it overrides throws, so it cannot carry a match.
bool EndlessMode::HasTime() const { throw std::logic_error("Endless mode is not implemented."); }
float EndlessMode::GetRoundTime() const { throw std::logic_error("Endless mode is not implemented."); }
bool EndlessMode::CheckTaskFinishedOrGoToNextRound() { throw std::logic_error("Endless mode is not implemented."); }
void EndlessMode::OnGameFinished(const std::vector<std::vector<ScoreItem*>>&) {
    throw std::logic_error("Endless mode is not implemented.");
}
void EndlessMode::OnGameFinished(float) { throw std::logic_error("Endless mode is not implemented."); }
int EndlessMode::GetRounds() const { throw std::logic_error("Endless mode is not implemented."); }
