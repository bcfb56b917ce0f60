/*
 * Finds a match's sessions by index and writes scores and results into them. Single lookups and
 * score updates pass through one checked accessor, so a bad index throws instead of reading past
 * the list.
 */
#include "client/fight/GameSession.h"

#include <cmath>
#include <stdexcept>

std::int32_t GameSession::GetOtherPlayerIndex() const {
    if (!InitDone) throw std::logic_error("Init was not done.");
    // The two users hold indices 0 and 1, so user 0 gets 1 and user 1 gets 0.
    return CurrentUserIndex != 0 ? 0 : 1;
}

UserSession& GameSession::Session(std::int32_t index) const {
    // An index within range can still name an empty slot, which is refused the same way.
    if (index < 0 || static_cast<std::size_t>(index) >= AllUsersSessions.size() || !AllUsersSessions[index]) {
        throw std::out_of_range("No session of index " + std::to_string(index) + ".");
    }
    return *AllUsersSessions[static_cast<std::size_t>(index)];
}

UserSession& GameSession::GetCurrentUserSession() const { return Session(CurrentUserIndex); }

void GameSession::UpdateScore(std::int32_t index, double score) { Session(index).UserScore = score; }

void GameSession::EndUserGameAndSetFinalState(const std::vector<std::int32_t>& endStatuses,
                                              const std::vector<double>& scores) {
    const std::size_t n = AllUsersSessions.size();
    bool valid = endStatuses.size() == n && scores.size() == n;
    // Checks each entry before the first write below and stops at the first bad one.
    for (std::size_t i = 0; valid && i < n; ++i) {
        valid = AllUsersSessions[i] && endStatuses[i] >= 1 && endStatuses[i] <= 3 && std::isfinite(scores[i]);
    }
    if (!valid) throw std::invalid_argument("Invalid end game request.");
    for (std::size_t i = 0; i < n; ++i) {
        UserSession& session = *AllUsersSessions[i];
        session.GameSessionEnded = true;
        session.WinningStatus = static_cast<GamesWinningStatus>(endStatuses[i]);
        session.UserScore = scores[i];
    }
}
