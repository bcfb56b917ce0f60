/*
 * Starts the game and session operations by turning the caller's arguments into a request body and
 * handing it to Run, directly or through ForUser. The methods are plain functions that return
 * Run's task; the builders they pass run inside it, after the loading popup has opened where the
 * operation's row asks for one. A builder that yields text leads to a web request, whose decoded
 * reply goes to the callback; one without text ends the operation before the transfer.
 * GetSessionData and UpdateUserSession also depend on shared state: the session envelope and the
 * data manager's InitGame.
 */
#include "client/services/VelmoraServicesDetail.h"

#include "client/core/Globals.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/AbandonGameRequestMessage.h"
#include "client/services/GameOptionsRequest.h"
#include "client/services/GetDemoGameMetadataRequest.h"
#include "client/services/GetGamesSessionsHistoryRequest.h"
#include "client/services/GroupGameUnregisterRequest.h"
#include "client/services/SearchOpponentsRequest.h"
#include "client/services/UpdateGroupGameSessionRequestMessage.h"

engine::Task VelmoraServices::GetGameOptions(std::string gameId, MoneyStatus moneyStatus,
                                             ReplyCallback<ResponseData<GameOptionsResponse>> callback) {
    // The id is moved into the builder, which owns it until Run calls the builder; the user id,
    // client address and IsDev are read only at that point.
    return Run<ResponseData<GameOptionsResponse>>(
        Operation::GetGameOptions,
        [gameId = std::move(gameId), moneyStatus](std::string_view operation) -> Body {
            GameOptionsRequest request;
            request.UserId = GetUserId();
            // Without a client address nothing is sent, but NoClientAddress lets Run answer the
            // callback with CLIENT_COMMUNICATION_TO_SERVER and the network problem text, where a
            // plain nullopt would end without a call.
            if (!FillClientIp(request.ClientIp, operation)) {
                return Body::NoClientAddress();
            }
            request.MoneyStatus = moneyStatus;
            request.IsDev = Tarnwick::Globals::IsDev;
            request.GameId = gameId;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

// The buy-in and room size go out as given, with no range check on this path.
engine::Task VelmoraServices::SearchOppopents(engine::Decimal buyIn, std::int32_t roomSize, MoneyStatus moneyStatus,
                                              std::string gameId,
                                              ReplyCallback<ResponseData<SearchOpponentsResponse>> callback) {
    return Run<ResponseData<SearchOpponentsResponse>>(
        Operation::SearchOpponents,
        [buyIn, roomSize, moneyStatus, gameId = std::move(gameId)](std::string_view operation) -> Body {
            SearchOpponentsRequest request;
            request.BuyIn = buyIn;
            request.RoomSize = roomSize;
            request.GameId = gameId;
            request.UserId = GetUserId();
            request.MoneyStatus = moneyStatus;
            // The request is a local object, so giving up here drops the fields set above and
            // leaves nothing behind for the next search.
            if (!FillClientIp(request.ClientIp, operation)) {
                return Body::NoClientAddress();
            }
            request.IsDev = Tarnwick::Globals::IsDev;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

// The user id comes from the caller and not from GetUserId. No client address goes with the
// request, so the builder has no refusal to report and ignores the operation name.
engine::Task VelmoraServices::GetDemoGameMetadata(std::string gameId, std::string userId,
                                                  ReplyCallback<ResponseData<DemoGameMetadataResponse>> callback) {
    return Run<ResponseData<DemoGameMetadataResponse>>(
        Operation::GetDemoGameMetadata,
        [gameId = std::move(gameId), userId = std::move(userId)](std::string_view) -> Body {
            GetDemoGameMetadataRequest request;
            request.GameId = gameId;
            request.UserId = userId;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

// UserId is left unset because ForUser writes it when the body is built; a value set here would be
// overwritten.
engine::Task VelmoraServices::UnregisterGame(std::string groupGameID,
                                             ReplyCallback<ResponseData<UnregisterFromGroupGameResponse>> callback) {
    GroupGameUnregisterRequest request;
    request.GroupGameId = std::move(groupGameID);
    return ForUser<ResponseData<UnregisterFromGroupGameResponse>>(Operation::UnregisterFromGroupGame,
                                                                  std::move(request), std::move(callback));
}

engine::Task VelmoraServices::AbandonGame(std::string groupGameID, ReplyCallback<AbandonGameResponseMessage> callback) {
    return Run<AbandonGameResponseMessage>(
        Operation::AbandonGame,
        [groupGameID = std::move(groupGameID)](std::string_view) -> Body {
            AbandonGameRequestMessage request;
            request.UserId = GetUserId();
            request.GroupGameId = groupGameID;
            // The message is encoded bare, without the RequestData envelope ForUser would put
            // around it, which is why UserId is set by hand above.
            return CreatData(request);
        },
        std::move(callback));
}

engine::Task VelmoraServices::KillGamesSessions(std::string userId, ReplyCallback<ResponseData<bool>> callback) {
    return Run<ResponseData<bool>>(
        Operation::KillGamesSessions,
        [userId = std::move(userId)](std::string_view operation) { return ById(userId, operation); },
        std::move(callback));
}

// Fills the envelope that SessionDataRequestEnvelope hands out instead of a fresh record, so
// fields not assigned here go out with the values they already have. An absent gameId is assigned
// too, which clears a suggestion set before.
engine::Task VelmoraServices::GetSessionData(std::optional<std::string> gameId, MoneyStatus moneyStatus,
                                             ReplyCallback<ResponseData<SessionDataResponse>> callback) {
    return Run<ResponseData<SessionDataResponse>>(
        Operation::GetSessionData,
        [gameId = std::move(gameId), moneyStatus](std::string_view operation) -> Body {
            RequestData<SessionDataRequest>& envelope = SessionDataRequestEnvelope();
            // An envelope without Data ends the operation with a log line and no callback. The
            // test has to come before the dereference below.
            if (!envelope.Data) {
                LogFailure(operation, "nobody has logged in");
                return std::nullopt;
            }
            // The reference is needed: a copy would take the new values while the envelope encoded
            // below kept the old ones.
            SessionDataRequest& request = *envelope.Data;
            request.MoneyStatus = moneyStatus;
            request.SuggestionGamesId = gameId;
            if (!FillClientIp(request.ClientIp, operation)) {
                return Body::NoClientAddress();
            }
            request.UserId = GetUserId();
            request.IsDev = Tarnwick::Globals::IsDev;
            request.SessionId = GetUserSessionId();
            // This object is already an envelope, so it is encoded directly; Envelope would wrap
            // it a second time.
            return CreatData(envelope);
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateUserSession(std::string /*groupId: the record's is sent*/, double score,
                                                bool userSessionEnded,
                                                ReplyCallback<UpdateSessionResponseMessage> callback) {
    return Run<UpdateSessionResponseMessage>(
        Operation::UpdateSession,
        [score, userSessionEnded](std::string_view operation) -> Body {
            const VelmoraDataManager* manager = VelmoraDataManager::instance();
            // The group id is read through both the manager and its InitGame, so both must exist
            // when the body is built; otherwise the callback is not called.
            if (manager == nullptr || !manager->InitGame) {
                LogFailure(operation, "no game has started");
                return std::nullopt;
            }
            UpdateGroupGameSessionRequestMessage request;
            // An empty GroupId leaves GroupGameId as the request was constructed, instead of
            // assigning an empty text.
            if (!manager->InitGame->GroupId.empty()) {
                request.GroupGameId = manager->InitGame->GroupId;
            }
            request.UserId = GetUserId();
            request.UserScore = score;
            request.ComputerScore = 0;
            request.UserSessionEnded = userSessionEnded;
            request.IsNativeMobile = true;
            request.IsIPhone = false;
            return CreatData(request);
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateWinningMessageShowedFlag(std::string sessionID,
                                                             ReplyCallback<ResponseData<bool>> callback) {
    return Run<ResponseData<bool>>(
        Operation::UpdateWinningMessageShowedFlag,
        [sessionID = std::move(sessionID)](std::string_view operation) { return ById(sessionID, operation); },
        std::move(callback));
}

// Both numbers are fixed at the call, while the user id is added later by ForUser. A start of 20
// with a size of 10 goes out as 20 and 10; nothing here turns a page number into an index.
engine::Task VelmoraServices::GetGamesSessionsHistory(
    std::int32_t startIndex, std::int32_t pageSize, ReplyCallback<ResponseData<GameSessionHistoryResponse>> callback) {
    GetGamesSessionsHistoryRequest request;
    request.StartIndex = startIndex;
    request.PageSize = pageSize;
    return ForUser<ResponseData<GameSessionHistoryResponse>>(Operation::GetGamesSessionsHistory, std::move(request),
                                                             std::move(callback));
}
