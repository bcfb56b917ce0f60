#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "client/services/AbandonGameResponseMessage.h"
#include "client/services/AddPendingWithdrawTransactionResponseData.h"
#include "client/services/AuthenticationResponse.h"
#include "client/services/CashierParametersData.h"
#include "client/services/DemoGameMetadataResponse.h"
#include "client/services/DepositTransactionHistoryResponse.h"
#include "client/services/GameOptionsResponse.h"
#include "client/services/GameSessionHistoryResponse.h"
#include "client/services/IsMailAvailableResponse.h"
#include "client/services/IsUserNameAvailableResponse.h"
#include "client/services/MoneyStatus.h"
#include "client/services/OperationTable.h"
#include "client/services/PreProcessTransactionResponse.h"
#include "client/services/RealMoneyPackage.h"
#include "client/services/RequestData.h"
#include "client/services/ResponseData.h"
#include "client/services/SearchOpponentsResponse.h"
#include "client/services/SendGiftVerificationCodeResponse.h"
#include "client/services/Service.h"
#include "client/services/SessionDataRequest.h"
#include "client/services/SessionDataResponse.h"
#include "client/services/UnregisterFromGroupGameResponse.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "client/services/UserData.h"
#include "client/services/VerifyGiftCodeResponse.h"
#include "client/services/WithdrawTransactionHistoryResponse.h"
#include "engine/Decimal.h"
#include "engine/Task.h"
#include "engine/web/Request.h"

struct AuthenticationRequest;

// Receives a decoded reply; none when the server answered the JSON literal null.
template <class T>
using ReplyCallback = std::function<void(std::optional<T>)>;

// The client of the platform's web services. Its state (ids, client address, the session poll's
// envelope, the log switch, the loading-popup hooks and count) lives once per device; the
// functions act on the current device. Addresses, the pinned key, the default ids and the
// time-outs come from the device's settings (ClientConfig).
//
// An operation is a task that builds its request, posts it and calls its callback from inside
// the task when the reply decodes. Its service, wire name and whether it opens the loading popup
// are its row of OperationTable. A failed transfer or a reply that does not decode is logged
// (without secrets) and does not call back; the loading popup is then hidden unless another
// operation that opened it is still in flight. An operation that needs the client address and
// cannot find it sends nothing and calls back with the code CLIENT_COMMUNICATION_TO_SERVER and
// the network problem text as its message, so that its window can say so and let the player try
// again (without a callback it fails like a transfer).
//
// This header only declares; the exchange's templates and the codec are in
// VelmoraServicesDetail.h, which only the operations' own files include.
class VelmoraServices {
public:
    // Ids of the logged-in user; while empty the default ids of the settings are sent.
    static void Inititate(std::string userId, std::string sessionId);
    static void ClearInitiate();
    static std::string GetUserSessionId();
    static std::string GetUserId();

    // The client's public address, looked up once per run (a blocking GET of the address echo
    // with its own time-out). "" while the lookup fails; the next call tries again.
    static std::string GetIP();

    // The loading popup, shown and hidden through hooks that the window manager sets.
    static void SetProgressBarHooks(std::function<void()> show, std::function<void()> hide);
    static void ShowProgressBar();
    // Operations that opened the popup and have not ended yet.
    static int ProgressBarsInFlight();

    // Logs every request and reply with its type, secrets masked. Off by default.
    static void SetLog(bool on);
    static bool IsLogging();

    static std::string SERVER_IP();
    static Service UserAcountService();
    static Service GamesMetadataService();
    static Service GamesService();
    static Service MoneyService();
    static Service ServiceOf(ServiceId service);

    // The one envelope every session poll reuses; `Inititate` gives it a new record.
    static RequestData<SessionDataRequest>& SessionDataRequestEnvelope();

    // The JSON text of a request record, the record being the root. (VelmoraServicesDetail.h)
    template <class T>
    static std::string CreatData(const T& request);

    // POST of requestData to "https://" + host + ":" + port + "/" + service + "/" + operation with
    // the id headers, the pinned-key check and the time-out of the settings.
    static engine::web::Request CreateWebRequest(const std::string& requestData, const Service& service,
                                                 const std::string& operation);

    // Posts and hands the reply to Callback. (VelmoraServicesDetail.h)
    template <class T>
    static engine::Task SendWebRequest(std::string requestData, Service service, std::string operation,
                                       ReplyCallback<T> callback);

    // Decodes a reply text into T and calls back (when given a callback). False, logged, when the
    // text does not decode. (VelmoraServicesDetail.h)
    template <class T>
    static bool Callback(std::string_view responseText, const ReplyCallback<T>& callback);

    // The operations, one per server call; each one's service, wire name and popup are its row
    // of OperationTable. Each reads the ids and the client address when its task first runs.

    // Accounts service.
    static engine::Task ResetPassword(std::string email, ReplyCallback<ResponseData<std::string>> callback);
    // Ends the current user's session.
    static engine::Task Logout(ReplyCallback<ResponseData<bool>> callback);
    static engine::Task UpdateShowWelcomeMessage(ReplyCallback<ResponseData<std::string>> callback);
    // By name and password, or by a session id stored at an earlier login.
    static engine::Task Login(std::string userName, std::string userPassword,
                              ReplyCallback<ResponseData<AuthenticationResponse>> callback);
    static engine::Task Login(std::string sessionId, ReplyCallback<ResponseData<AuthenticationResponse>> callback);
    // The name travels inside userData; userName is not sent.
    static engine::Task RegisterUser(std::string userName, std::string userPassword, UserData userData,
                                     ReplyCallback<ResponseData<AuthenticationResponse>> callback);
    static engine::Task IsMailAvailable(std::string userMail,
                                        ReplyCallback<ResponseData<IsMailAvailableResponse>> callback);
    static engine::Task IsUserNameAvailable(std::string userName,
                                            ReplyCallback<ResponseData<IsUserNameAvailableResponse>> callback);
    // Profile updates, each confirmed by the current password.
    static engine::Task UpdateUserEmail(std::string userEmail, std::string password,
                                        ReplyCallback<ResponseData<std::string>> callback);
    static engine::Task UpdateUserImage(std::vector<std::uint8_t> newImage, std::string password,
                                        ReplyCallback<ResponseData<std::string>> callback);
    static engine::Task UpdateUserPassword(std::string newPassword, std::string oldPassword,
                                           ReplyCallback<ResponseData<std::string>> callback);

    // Games-metadata and games services.
    static engine::Task GetGameOptions(std::string gameId, MoneyStatus moneyStatus,
                                       ReplyCallback<ResponseData<GameOptionsResponse>> callback);
    static engine::Task SearchOppopents(engine::Decimal buyIn, std::int32_t roomSize, MoneyStatus moneyStatus,
                                        std::string gameId,
                                        ReplyCallback<ResponseData<SearchOpponentsResponse>> callback);
    // Sends the userId given, not the current one.
    static engine::Task GetDemoGameMetadata(std::string gameId, std::string userId,
                                            ReplyCallback<ResponseData<DemoGameMetadataResponse>> callback);
    static engine::Task UnregisterGame(std::string groupGameID,
                                       ReplyCallback<ResponseData<UnregisterFromGroupGameResponse>> callback);
    // Bare exchange, without envelopes.
    static engine::Task AbandonGame(std::string groupGameID, ReplyCallback<AbandonGameResponseMessage> callback);
    // Ends the given user's earlier game sessions.
    static engine::Task KillGamesSessions(std::string userId, ReplyCallback<ResponseData<bool>> callback);
    // Refills and sends the one envelope of SessionDataRequestEnvelope; nothing is sent before the
    // first Inititate. gameId is the game selected in the catalogue, none when no game is.
    static engine::Task GetSessionData(std::optional<std::string> gameId, MoneyStatus moneyStatus,
                                       ReplyCallback<ResponseData<SessionDataResponse>> callback);
    // Bare: the group id sent is the current game-start record's, not groupId;
    // nothing is sent while there is no record.
    static engine::Task UpdateUserSession(std::string groupId, double score, bool userSessionEnded,
                                          ReplyCallback<UpdateSessionResponseMessage> callback);
    // Sends the given game session id.
    static engine::Task UpdateWinningMessageShowedFlag(std::string sessionID,
                                                       ReplyCallback<ResponseData<bool>> callback);
    // startIndex counts records from 0.
    static engine::Task GetGamesSessionsHistory(std::int32_t startIndex, std::int32_t pageSize,
                                                ReplyCallback<ResponseData<GameSessionHistoryResponse>> callback);

    // Money service.
    // Its Data is a second set of the platform flags.
    static engine::Task GetCashierParameters(ReplyCallback<ResponseData<CashierParametersData>> callback);
    // Always by "Paypal"; amount goes out as the text given.
    static engine::Task AddPendingWithdrawTransaction(
        std::string fullName, std::string id, std::string mail, std::string amount,
        ReplyCallback<ResponseData<AddPendingWithdrawTransactionResponseData>> callback);
    static engine::Task GetRealMoneyPackages(ReplyCallback<ResponseData<std::vector<RealMoneyPackage>>> callback);
    // Always real money by "Paypal".
    static engine::Task PreProcessTransaction(std::string packageId,
                                              ReplyCallback<ResponseData<PreProcessTransactionResponse>> callback);
    static engine::Task GetDepositTransactionsHistory(
        ReplyCallback<ResponseData<std::vector<DepositTransactionHistoryResponse>>> callback);
    static engine::Task GetWithdrawTransactionHistory(
        ReplyCallback<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>> callback);
    static engine::Task SendGiftVerificationCode(
        std::string phoneNumber, ReplyCallback<ResponseData<SendGiftVerificationCodeResponse>> callback);
    // verificationID is none when no code request succeeded.
    static engine::Task VerifyGiftCode(std::string code, std::optional<std::string> verificationID,
                                       ReplyCallback<ResponseData<VerifyGiftCodeResponse>> callback);

private:
    struct State;
    class PopupHold;
    static State& CurrentState();

    static void HideProgressBar();
    static std::shared_ptr<int> PopupCounter();
    static engine::web::Request PrepareRequest(const std::string& requestData, const Service& service,
                                               const std::string& operation);
    static void LogResponse(const std::type_info& type, std::string_view text);
    static void LogFailure(std::string_view what, std::string_view reason);
    static std::string TypeName(const std::type_info& type);
    static std::string NetworkProblemText();
    static engine::Task SendLogin(AuthenticationRequest request,
                                  ReplyCallback<ResponseData<AuthenticationResponse>> callback);

    // An operation's body, built when its task first runs. Without text nothing is sent: either
    // the client address is missing, or the reason has been logged.
    struct Body;
    using BodyBuilder = std::function<Body(std::string_view operation)>;

    // The common shape of an operation: its popup, then the body, then the exchange.
    template <class T>
    static engine::Task Run(Operation operation, BodyBuilder build, ReplyCallback<T> callback);
    template <class R>
    static std::string Envelope(R record);
    // Puts the client address into member; false, logged, when the lookup fails.
    static bool FillClientIp(std::optional<std::string>& member, std::string_view operation);
    // The enveloped request naming one object by id, with the client address.
    static Body ById(std::string id, std::string_view operation);
    // An enveloped record that the arguments filled; the current user id goes in when it is sent.
    template <class T, class R>
    static engine::Task ForUser(Operation operation, R record, ReplyCallback<T> callback);
};
