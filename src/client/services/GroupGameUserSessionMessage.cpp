/*
 * Copies a player received from the server, member by member, into a new UserSession that the
 * caller owns.
 */
#include "client/services/GroupGameUserSessionMessage.h"

UserSession GroupGameUserSessionMessage::GetUserSession() const {
    UserSession session;
    session.AIDifficulty = AIDifficulty;
    // Absent texts become empty ones, and an absent picture an empty byte list, so the result no
    // longer shows what was missing.
    session.UserId = UserId.value_or("");
    session.PlayerName = UserName.value_or("");
    session.PlayerImage = Picture.value_or(std::vector<std::uint8_t>{});
    session.UserScore = Score;
    session.GameSessionEnded = Ended;
    session.WinningStatus = WinningStatus;
    session.LastUpdate = LastUpdateTime.value_or("");
    session.Index = Index;
    session.CurrentUser = CurrentUser;
    session.IsComp = IsComp;
    session.IsRobot = IsRobot;
    session.WeakMoveInterval = WeakMoveInterval;
    session.WeakMoveRank = WeakMoveRank;
    return session;
}
