/*
 * Defines the records that take a player from the lobby into a game: session data with balance and
 * suggestions, the search for opponents, leaving a game again, and the setup of a demo game.
 * GroupGameSessionMessage is the centre; it holds the stake, the room to join and one entry per
 * player, and it is embedded in the session and search replies and in the game history. Smaller
 * records come first because optional members need complete types. Amounts of the lobby are
 * Decimal, while scores and the registration gift are double.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Decimal.h"
#include "sandbox/wire/Envelopes.h"

namespace sandbox::wire {

// The MoneyStatus value that this peer's records start with. The requests start at 0 instead, so a
// status that was not filled in stays distinguishable from real money.
inline constexpr std::int32_t kRealMoney = 2;

// The balance is split into two independent amounts. Nothing here ties them together, so code that
// moves a stake of 5 from Available to InPlay has to change both, for instance from 20 and 0 to 15
// and 5.
struct MoneyStatusData {
    engine::Decimal Available;
    engine::Decimal InPlay;
    std::int32_t MoneyStatus = kRealMoney;
    static constexpr auto JsonFields() {
        using R = MoneyStatusData;
        return std::tuple{Field{"Available", &R::Available}, Field{"InPlay", &R::InPlay},
                          Field{"MoneyStatus", &R::MoneyStatus}};
    }
};

// Carried for the record's shape; this peer keeps no play money.
struct PlayMoneyStatus {
    // The empty tuple still has to exist: generic code that calls JsonFields on a record finds it
    // here and simply has no fields to visit.
    static constexpr auto JsonFields() { return std::tuple{}; }
};

// Wraps the numbers in an object of their own, as in {"Instructions": [3, 1]}.
// DemoGameMetadataResponse carries the bare list instead, so the two forms are not
// interchangeable.
struct GroupGameInstructionsMessage {
    std::vector<std::int32_t> Instructions;
    static constexpr auto JsonFields() {
        return std::tuple{Field{"Instructions", &GroupGameInstructionsMessage::Instructions}};
    }
};

// One player's seat in a game. Both GroupGameSessionMessage and DemoGameMetadataResponse list
// these, so a change here reaches real games, demo games and the history together. Robots use the
// same record as people and differ by flags and by the difficulty and weak-move numbers.
struct GroupGameUserSessionMessage {
    std::int32_t AIDifficulty = 0;
    std::optional<std::string> Country;
    // Set entry by entry; the type does not ensure that exactly one entry of a list has it, so the
    // code that builds the list has to.
    bool CurrentUser = false;
    // Belongs to this player alone. The session has its own Ended, and neither is computed from
    // the other.
    bool Ended = false;
    std::optional<std::string> GroupGameId;
    std::optional<std::string> Id;
    std::int32_t Index = 0;
    bool IsComp = false;
    bool IsRobot = false;
    std::optional<std::string> LastUpdateTime;
    // Bytes of the picture, absent by default; an empty vector would be a present picture without
    // content.
    std::optional<std::vector<std::uint8_t>> Picture;
    // The same type as UserScore and AllUsersScores in PlayMessages.h, so a reported score can be
    // stored here without loss.
    double Score = 0;
    bool StartedToPlay = false;
    std::optional<std::string> TimeLeft;
    std::optional<std::string> UserId;
    std::optional<std::string> UserName;
    std::int32_t WeakMoveInterval = 0;
    std::int32_t WeakMoveRank = 0;
    std::int32_t WinningStatus = 0;
    bool WinningStatusMessageShowed = false;
    static constexpr auto JsonFields() {
        using R = GroupGameUserSessionMessage;
        return std::tuple{Field{"AIDifficulty", &R::AIDifficulty},
                          Field{"Country", &R::Country},
                          Field{"CurrentUser", &R::CurrentUser},
                          Field{"Ended", &R::Ended},
                          Field{"GroupGameId", &R::GroupGameId},
                          Field{"Id", &R::Id},
                          Field{"Index", &R::Index},
                          Field{"IsComp", &R::IsComp},
                          Field{"IsRobot", &R::IsRobot},
                          Field{"LastUpdateTime", &R::LastUpdateTime},
                          Field{"Picture", &R::Picture},
                          Field{"Score", &R::Score},
                          Field{"StartedToPlay", &R::StartedToPlay},
                          Field{"TimeLeft", &R::TimeLeft},
                          Field{"UserId", &R::UserId},
                          Field{"UserName", &R::UserName},
                          Field{"WeakMoveInterval", &R::WeakMoveInterval},
                          Field{"WeakMoveRank", &R::WeakMoveRank},
                          Field{"WinningStatus", &R::WinningStatus},
                          Field{"WinningStatusMessageShowed", &R::WinningStatusMessageShowed}};
    }
};

// The state of one game as the client sees it. Identity, stake, room and players are filled in by
// the peer; a default object is a real-money game with no players, no room and zero amounts.
struct GroupGameSessionMessage {
    engine::Decimal BuyIn;
    std::int32_t EmptyRoomTtl = 0;
    bool Ended = false;
    // A stored count, not the length of Sessions. A game for 4 with 2 enrolled can be sent with
    // Sessions absent, so the count has to be updated whenever a player joins or leaves.
    std::int32_t Enrolled = 0;
    std::optional<std::string> GameId;
    std::optional<GroupGameInstructionsMessage> GroupGameInstructions;
    std::optional<std::string> GroupGameId;
    std::int32_t MaxNumberOfPlayers = 0;
    // Unlike the requests, a session counts as real money unless the code filling it says
    // otherwise.
    std::int32_t MoneyStatus = kRealMoney;
    std::optional<std::string> PlayStartDateTime;
    std::int32_t PlayerTtl = 0;
    engine::Decimal Prize;
    std::optional<std::string> Region;
    std::optional<std::string> RoomName;
    std::optional<std::string> ServerAddress;
    // Absent and empty are different states: no value means that no list is given, an empty vector
    // means a list with no players.
    std::optional<std::vector<GroupGameUserSessionMessage>> Sessions;
    std::int32_t State = 0;
    bool VSComp = false;
    // GroupGameInstructions stands before GroupGameId, out of alphabetical order. That has no
    // effect on the output, because the order of names is settled by the writer and not by this
    // tuple.
    static constexpr auto JsonFields() {
        using R = GroupGameSessionMessage;
        return std::tuple{Field{"BuyIn", &R::BuyIn},
                          Field{"EmptyRoomTtl", &R::EmptyRoomTtl},
                          Field{"Ended", &R::Ended},
                          Field{"Enrolled", &R::Enrolled},
                          Field{"GameId", &R::GameId},
                          Field{"GroupGameInstructions", &R::GroupGameInstructions},
                          Field{"GroupGameId", &R::GroupGameId},
                          Field{"MaxNumberOfPlayers", &R::MaxNumberOfPlayers},
                          Field{"MoneyStatus", &R::MoneyStatus},
                          Field{"PlayStartDateTime", &R::PlayStartDateTime},
                          Field{"PlayerTtl", &R::PlayerTtl},
                          Field{"Prize", &R::Prize},
                          Field{"Region", &R::Region},
                          Field{"RoomName", &R::RoomName},
                          Field{"ServerAddress", &R::ServerAddress},
                          Field{"Sessions", &R::Sessions},
                          Field{"State", &R::State},
                          Field{"VSComp", &R::VSComp}};
    }
};

// A stake in the form of GameOptionsMetadata plus the ids that say which game it is for.
// GroupGameId is optional, so a suggestion need not point to an existing session.
struct GameSearchSuggestionMessage {
    engine::Decimal BuyIn;
    std::optional<std::string> GameId;
    std::optional<std::string> GroupGameId;
    engine::Decimal Prize;
    std::int32_t RoomSize = 0;
    static constexpr auto JsonFields() {
        using R = GameSearchSuggestionMessage;
        return std::tuple{Field{"BuyIn", &R::BuyIn}, Field{"GameId", &R::GameId}, Field{"GroupGameId", &R::GroupGameId},
                          Field{"Prize", &R::Prize}, Field{"RoomSize", &R::RoomSize}};
    }
};

// One count per entry in a list, not a map keyed by game, so nothing here prevents two entries
// with the same GameId.
struct GameOnlineUsersInfoMessage {
    std::optional<std::string> GameId;
    std::int32_t OnlineUsers = 0;
    static constexpr auto JsonFields() {
        using R = GameOnlineUsersInfoMessage;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"OnlineUsers", &R::OnlineUsers}};
    }
};

struct SessionDataRequest {
    std::string SessionId;
    // A single string in spite of the plural in its name; a reader that expects a JSON array would
    // not match this member.
    std::string SuggestionGamesId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = SessionDataRequest;
        return std::tuple{Field{"SessionId", &R::SessionId}, Field{"SuggestionGamesId", &R::SuggestionGamesId},
                          Field{"UserId", &R::UserId}};
    }
};

// Combines several independent parts, and the optional ones can be left out one by one. A player
// with no running game has no GroupGameSession but can still receive a balance and suggestions.
struct SessionDataResponse {
    std::optional<std::vector<GameSearchSuggestionMessage>> GameSearchSuggestions;
    std::optional<std::vector<GameOnlineUsersInfoMessage>> GamesOnlineUsersInfo;
    std::optional<GroupGameSessionMessage> GroupGameSession;
    bool IsDepositGiftAllowed = false;
    // The same type that the search and unregister replies carry under the name MoneyStatus; only
    // the wire name differs.
    std::optional<MoneyStatusData> RealMoneyStatus;
    double RegistrationGift = 0;
    static constexpr auto JsonFields() {
        using R = SessionDataResponse;
        return std::tuple{Field{"GameSearchSuggestions", &R::GameSearchSuggestions},
                          Field{"GamesOnlineUsersInfo", &R::GamesOnlineUsersInfo},
                          Field{"GroupGameSession", &R::GroupGameSession},
                          Field{"IsDepositGiftAllowed", &R::IsDepositGiftAllowed},
                          Field{"RealMoneyStatus", &R::RealMoneyStatus},
                          Field{"RegistrationGift", &R::RegistrationGift}};
    }
};

// Names the wanted stake without a Prize, so the prize of the resulting session has to come from
// the peer's own data and not from the client.
struct SearchOpponentsRequest {
    engine::Decimal BuyIn;
    std::string GameId;
    // A number in this request, while MoneyStatus in the reply is a whole balance object. The
    // shared name does not mean a shared type.
    std::int32_t MoneyStatus = 0;
    std::int32_t RoomSize = 0;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = SearchOpponentsRequest;
        return std::tuple{Field{"BuyIn", &R::BuyIn}, Field{"GameId", &R::GameId}, Field{"MoneyStatus", &R::MoneyStatus},
                          Field{"RoomSize", &R::RoomSize}, Field{"UserId", &R::UserId}};
    }
};

// A default reply has Done false, no session and no balance, so a search that found nothing needs
// no further filling.
struct SearchOpponentsResponse {
    bool Done = false;
    std::optional<GroupGameSessionMessage> GroupGameSession;
    std::optional<MoneyStatusData> MoneyStatus;
    static constexpr auto JsonFields() {
        using R = SearchOpponentsResponse;
        return std::tuple{Field{"Done", &R::Done}, Field{"GroupGameSession", &R::GroupGameSession},
                          Field{"MoneyStatus", &R::MoneyStatus}};
    }
};

// The same two ids as AbandonGameRequestMessage, but that one marks them Required and is sent
// without an envelope, so the types are kept apart.
struct GroupGameUnregisterRequest {
    std::string GroupGameId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = GroupGameUnregisterRequest;
        return std::tuple{Field{"GroupGameId", &R::GroupGameId}, Field{"UserId", &R::UserId}};
    }
};

// The balance is optional, so a reply can report Done false without stating any amounts.
struct UnregisterFromGroupGameResponse {
    bool Done = false;
    std::optional<MoneyStatusData> MoneyStatus;
    static constexpr auto JsonFields() {
        using R = UnregisterFromGroupGameResponse;
        return std::tuple{Field{"Done", &R::Done}, Field{"MoneyStatus", &R::MoneyStatus}};
    }
};

struct GetDemoGameMetadataRequest {
    std::string GameId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = GetDemoGameMetadataRequest;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"UserId", &R::UserId}};
    }
};

// A flat counterpart to GroupGameSessionMessage without stake, prize or money status. Room and
// players have the same types, but several wire names differ: ID, GameInstructions, UsersSessions,
// and VsComp where the session has VSComp. Copying between the two therefore goes member by
// member.
struct DemoGameMetadataResponse {
    std::int32_t EmptyRoomTtl = 0;
    std::optional<std::vector<std::int32_t>> GameInstructions;
    std::optional<std::string> ID;
    std::int32_t PlayerTtl = 0;
    std::optional<std::string> Region;
    std::optional<std::string> RoomName;
    std::optional<std::string> ServerAddress;
    std::optional<std::vector<GroupGameUserSessionMessage>> UsersSessions;
    bool VsComp = false;
    static constexpr auto JsonFields() {
        using R = DemoGameMetadataResponse;
        return std::tuple{Field{"EmptyRoomTtl", &R::EmptyRoomTtl},
                          Field{"GameInstructions", &R::GameInstructions},
                          Field{"ID", &R::ID},
                          Field{"PlayerTtl", &R::PlayerTtl},
                          Field{"Region", &R::Region},
                          Field{"RoomName", &R::RoomName},
                          Field{"ServerAddress", &R::ServerAddress},
                          Field{"UsersSessions", &R::UsersSessions},
                          Field{"VsComp", &R::VsComp}};
    }
};

}  // namespace sandbox::wire
