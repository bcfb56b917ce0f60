#include "client/services/VelmoraServices.h"

#include "engine/Diagnostics.h"


#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "client/services/AbandonGameRequestMessage.h"
#include "client/services/AddPendingWithdrawTransactionRequestData.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/services/GameOptionsRequest.h"
#include "client/services/GetByIdRequestMessage.h"
#include "client/services/GetDemoGameMetadataRequest.h"
#include "client/services/GetDepositTransactionHistoryRequest.h"
#include "client/services/GetGamesSessionsHistoryRequest.h"
#include "client/services/GetRealMoneyPackageRequest.h"
#include "client/services/GetWithdrawTransactionHistoryRequest.h"
#include "client/services/GroupGameUnregisterRequest.h"
#include "client/services/IdentificationData.h"
#include "client/services/IsMailAvailableRequest.h"
#include "client/services/IsUserNameAvailableRequest.h"
#include "client/services/PreProcessTransactionRequest.h"
#include "client/services/RegistrationRquestData.h"
#include "client/services/SearchOpponentsRequest.h"
#include "client/services/SendForgotPasswordRequest.h"
#include "client/services/SendGiftVerificationCodeRequest.h"
#include "client/services/UpdateGroupGameSessionRequestMessage.h"
#include "client/services/UpdateUserDetailsRequest.h"
#include "client/services/VerifyGiftCodeRequest.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/json/MaskMembers.h"
#include "engine/web/BlockingGet.h"

namespace {

// Never shown in the log in the clear.
constexpr std::array<std::string_view, 6> SecretMembers = {"Password",  "OldPassword", "NewPassword",
                                                           "SessionId", "Code",        "VerificationId"};

constexpr const char* ClientVersion = "1.0.0";
// The one payment method this client offers.
constexpr const char* PaymentMethod = "Paypal";

engine::Device& CurrentDevice() { return engine::Device::Current(); }

// A positive number of seconds from the settings, else the fallback.
double Seconds(std::string_view key, double fallback) {
    double value = CurrentDevice().Settings().GetDouble(key, fallback);
    return value > 0 ? value : fallback;
}

Service MakeService(const char* name, std::string_view portKey, const char* defaultPort) {
    return Service(name, CurrentDevice().Settings().GetString(portKey, defaultPort));
}

} // namespace

struct VelmoraServices::State {
    std::string userId;
    std::string sessionId;
    std::string userIp;
    RequestData<SessionDataRequest> sessionDataRequest;
    bool log = false;
    std::function<void()> showProgressBar;
    std::function<void()> hideProgressBar;
};

VelmoraServices::State& VelmoraServices::CurrentState() { return engine::DeviceLocal<State>::Get(); }

void VelmoraServices::Inititate(std::string userId, std::string sessionId) {
    State& state = CurrentState();
    state.userId = std::move(userId);
    state.sessionId = std::move(sessionId);
    state.sessionDataRequest.Data = SessionDataRequest{};
}

void VelmoraServices::ClearInitiate() {
    State& state = CurrentState();
    state.userId.clear();
    state.sessionId.clear();
}

std::string VelmoraServices::GetUserSessionId() {
    const State& state = CurrentState();
    return state.sessionId.empty() ? CurrentDevice().Settings().GetString("defaultSessionId") : state.sessionId;
}

std::string VelmoraServices::GetUserId() {
    const State& state = CurrentState();
    return state.userId.empty() ? CurrentDevice().Settings().GetString("defaultUserId") : state.userId;
}

std::string VelmoraServices::GetIP() {
    State& state = CurrentState();
    if (!state.userIp.empty()) {
        return state.userIp;
    }
    std::string url = CurrentDevice().Settings().GetString("addressEchoUrl");
    engine::web::Response response = engine::web::BlockingGet(url, Seconds("addressLookupTimeoutSeconds", 5));
    if (response.Failed() || response.status != 200) {
        // An error page is no address: keep nothing, so that the next operation asks again.
        LogFailure("Client address lookup", response.Failed() ? response.error : "HTTP " + std::to_string(response.status));
        return "";
    }
    std::string address = response.Text();
    address.erase(std::remove(address.begin(), address.end(), '\n'), address.end());
    if (address.empty()) {
        LogFailure("Client address lookup", "the answer is empty");
    }
    state.userIp = address;
    return address;
}

void VelmoraServices::SetProgressBarHooks(std::function<void()> show, std::function<void()> hide) {
    State& state = CurrentState();
    state.showProgressBar = std::move(show);
    state.hideProgressBar = std::move(hide);
}

void VelmoraServices::ShowProgressBar() {
    if (const auto& show = CurrentState().showProgressBar) {
        show();
    }
}

void VelmoraServices::HideProgressBar() {
    if (const auto& hide = CurrentState().hideProgressBar) {
        hide();
    }
}

void VelmoraServices::SetLog(bool on) { CurrentState().log = on; }

bool VelmoraServices::IsLogging() { return CurrentState().log; }

std::string VelmoraServices::SERVER_IP() { return CurrentDevice().Settings().GetString("serverHost"); }

Service VelmoraServices::UserAcountService() { return MakeService("UserAcountsServices.svc", "ports.accounts", "5002"); }

Service VelmoraServices::GamesMetadataService() {
    return MakeService("GamesMetadataServices.svc", "ports.gamesMetadata", "5006");
}

Service VelmoraServices::GamesService() { return MakeService("GamesServices.svc", "ports.games", "5004"); }

Service VelmoraServices::MoneyService() { return MakeService("MoneyServices.svc", "ports.money", "5008"); }

RequestData<SessionDataRequest>& VelmoraServices::SessionDataRequestEnvelope() {
    return CurrentState().sessionDataRequest;
}

engine::web::Request VelmoraServices::CreateWebRequest(const std::string& requestData, const Service& service,
                                                       const std::string& operation) {
    std::string url = "https://" + SERVER_IP() + ":" + service.Port + "/" + service.Name + "/" + operation;
    engine::web::Request request = engine::web::Request::Post(
        std::move(url), requestData, "application/json",
        {{"velmorasessionid", GetUserSessionId()}, {"velmorauserid", GetUserId()}, {"Content-type", "application/json"}},
        Seconds("webTimeoutSeconds", engine::web::kDefaultTimeoutSeconds));
    request.validator = CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(CurrentDevice())).Validator();
    return request;
}

engine::web::Request VelmoraServices::PrepareRequest(const std::string& requestData, const Service& service,
                                                     const std::string& operation) {
    engine::Log& log = CurrentDevice().Log();
    if (IsLogging()) {
        log.Info("SendWebRequest: Type: <color=#f5da42>" + operation +
                 "</color>, Send Data:" + engine::json::MaskMembers(requestData, SecretMembers));
    }
    engine::web::Request request = CreateWebRequest(requestData, service, operation);
    if (IsLogging()) {
        log.Info("Request Address: " + request.url);
    }
    return request;
}

void VelmoraServices::LogResponse(const std::type_info& type, std::string_view text) {
    CurrentDevice().Log().Info("Response: Type: <color=#3b8dad>" + TypeName(type) +
                               "</color>, Data:" + engine::json::MaskMembers(text, SecretMembers));
}

void VelmoraServices::LogFailure(std::string_view what, std::string_view reason) {
    std::string line(what);
    line.append(" failed: ");
    line.append(reason);
    CurrentDevice().Log().Warning(line);
}

std::string VelmoraServices::TypeName(const std::type_info& type) { return engine::TypeName(type); }

bool VelmoraServices::FillClientIp(std::optional<std::string>& member, std::string_view operation) {
    std::string address = GetIP();
    if (address.empty()) {
        // Not sent without the address; the lookup is tried again by the next operation.
        LogFailure(operation, "no client address");
        return false;
    }
    member = std::move(address);
    return true;
}

std::optional<std::string> VelmoraServices::ById(std::string id, std::string_view operation) {
    GetByIdRequestMessage request;
    request.Id = std::move(id);
    if (!FillClientIp(request.ClientIp, operation)) {
        return std::nullopt;
    }
    return Envelope(std::move(request));
}

engine::Task VelmoraServices::ResetPassword(std::string email, ReplyCallback<ResponseData<std::string>> callback) {
    return Run<ResponseData<std::string>>(
        true, &UserAcountService, "SendResetPasswordMail",
        [email = std::move(email)](std::string_view) -> std::optional<std::string> {
            SendForgotPasswordRequest request;
            request.Email = email;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::Logout(ReplyCallback<ResponseData<bool>> callback) {
    return Run<ResponseData<bool>>(
        true, &UserAcountService, "EndSessions",
        [](std::string_view) -> std::optional<std::string> {
            IdentificationData request;
            request.UserId = GetUserId();
            request.SessionId = GetUserSessionId();
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateShowWelcomeMessage(ReplyCallback<ResponseData<std::string>> callback) {
    return Run<ResponseData<std::string>>(
        false, &UserAcountService, "UpdateShowWelcomeMessage",
        [](std::string_view operation) -> std::optional<std::string> {
            return ById(GetUserId(), operation);
        },
        std::move(callback));
}

engine::Task VelmoraServices::Login(std::string userName, std::string userPassword,
                                    ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    AuthenticationRequest request;
    request.UserName = std::move(userName);
    request.Password = std::move(userPassword);
    return SendLogin(std::move(request), std::move(callback));
}

engine::Task VelmoraServices::Login(std::string sessionId, ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    AuthenticationRequest request;
    request.SessionId = std::move(sessionId);
    return SendLogin(std::move(request), std::move(callback));
}

engine::Task VelmoraServices::SendLogin(AuthenticationRequest request,
                                        ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    return Run<ResponseData<AuthenticationResponse>>(
        true, &UserAcountService, "Authenticate",
        [request = std::move(request)](std::string_view operation) mutable -> std::optional<std::string> {
            if (!FillClientIp(request.ClientIp, operation)) {
                return std::nullopt;
            }
            request.ClientVersion = ClientVersion;
            return Envelope(request);
        },
        std::move(callback));
}

engine::Task VelmoraServices::RegisterUser(std::string /*userName: it travels in userData*/, std::string userPassword,
                                           UserData userData,
                                           ReplyCallback<ResponseData<AuthenticationResponse>> callback) {
    return Run<ResponseData<AuthenticationResponse>>(
        true, &UserAcountService, "RegisterUser",
        [userPassword = std::move(userPassword),
         userData = std::move(userData)](std::string_view operation) -> std::optional<std::string> {
            RegistrationRquestData request;
            if (!FillClientIp(request.ClientIp, operation)) {
                return std::nullopt;
            }
            request.ClientVersion = ClientVersion;
            request.Password = userPassword;
            request.EmailAddress = userData.Email;
            request.UserData = userData;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::IsMailAvailable(std::string userMail,
                                              ReplyCallback<ResponseData<IsMailAvailableResponse>> callback) {
    return Run<ResponseData<IsMailAvailableResponse>>(
        false, &UserAcountService, "IsMailAvailable",
        [userMail = std::move(userMail)](std::string_view) -> std::optional<std::string> {
            IsMailAvailableRequest request;
            request.Mail = userMail;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::IsUserNameAvailable(std::string userName,
                                                  ReplyCallback<ResponseData<IsUserNameAvailableResponse>> callback) {
    return Run<ResponseData<IsUserNameAvailableResponse>>(
        false, &UserAcountService, "IsUserNameAvailable",
        [userName = std::move(userName)](std::string_view) -> std::optional<std::string> {
            IsUserNameAvailableRequest request;
            request.UserName = userName;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateUserEmail(std::string userEmail, std::string password,
                                              ReplyCallback<ResponseData<std::string>> callback) {
    UpdateUserDetailsRequest request;
    request.NewMail = std::move(userEmail);
    request.OldPassword = std::move(password);
    return ForUser<ResponseData<std::string>>(true, &UserAcountService, "UpdateUserEmail", std::move(request),
                                              std::move(callback));
}

engine::Task VelmoraServices::UpdateUserImage(std::vector<std::uint8_t> newImage, std::string password,
                                              ReplyCallback<ResponseData<std::string>> callback) {
    UpdateUserDetailsRequest request;
    request.Picture = std::move(newImage);
    request.OldPassword = std::move(password);
    return ForUser<ResponseData<std::string>>(true, &UserAcountService, "UpdateUserImage", std::move(request),
                                              std::move(callback));
}

engine::Task VelmoraServices::UpdateUserPassword(std::string newPassword, std::string oldPassword,
                                                 ReplyCallback<ResponseData<std::string>> callback) {
    UpdateUserDetailsRequest request;
    request.OldPassword = std::move(oldPassword);
    request.NewPassword = std::move(newPassword);
    return ForUser<ResponseData<std::string>>(true, &UserAcountService, "UpdateUserPassword", std::move(request),
                                              std::move(callback));
}

engine::Task VelmoraServices::GetGameOptions(std::string gameId, MoneyStatus moneyStatus,
                                             ReplyCallback<ResponseData<GameOptionsResponse>> callback) {
    return Run<ResponseData<GameOptionsResponse>>(
        false, &GamesMetadataService, "GetGameOptions",
        [gameId = std::move(gameId), moneyStatus](std::string_view operation) -> std::optional<std::string> {
            GameOptionsRequest request;
            request.UserId = GetUserId();
            if (!FillClientIp(request.ClientIp, operation)) {
                return std::nullopt;
            }
            request.MoneyStatus = moneyStatus;
            request.IsDev = false;
            request.GameId = gameId;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::SearchOppopents(engine::Decimal buyIn, std::int32_t roomSize, MoneyStatus moneyStatus,
                                              std::string gameId,
                                              ReplyCallback<ResponseData<SearchOpponentsResponse>> callback) {
    return Run<ResponseData<SearchOpponentsResponse>>(
        false, &GamesService, "SearchOpponents",
        [buyIn, roomSize, moneyStatus, gameId = std::move(gameId)](std::string_view operation)
            -> std::optional<std::string> {
            SearchOpponentsRequest request;
            request.BuyIn = buyIn;
            request.RoomSize = roomSize;
            request.GameId = gameId;
            request.UserId = GetUserId();
            request.MoneyStatus = moneyStatus;
            if (!FillClientIp(request.ClientIp, operation)) {
                return std::nullopt;
            }
            request.IsDev = false;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::GetDemoGameMetadata(std::string gameId, std::string userId,
                                                  ReplyCallback<ResponseData<DemoGameMetadataResponse>> callback) {
    return Run<ResponseData<DemoGameMetadataResponse>>(
        true, &GamesMetadataService, "GetDemoGameMetadata",
        [gameId = std::move(gameId), userId = std::move(userId)](std::string_view) -> std::optional<std::string> {
            GetDemoGameMetadataRequest request;
            request.GameId = gameId;
            request.UserId = userId;
            return Envelope(std::move(request));
        },
        std::move(callback));
}

engine::Task VelmoraServices::UnregisterGame(std::string groupGameID,
                                             ReplyCallback<ResponseData<UnregisterFromGroupGameResponse>> callback) {
    GroupGameUnregisterRequest request;
    request.GroupGameId = std::move(groupGameID);
    return ForUser<ResponseData<UnregisterFromGroupGameResponse>>(true, &GamesService, "UnregisterFromGroupGame",
                                                                  std::move(request), std::move(callback));
}

engine::Task VelmoraServices::AbandonGame(std::string groupGameID, ReplyCallback<AbandonGameResponseMessage> callback) {
    return Run<AbandonGameResponseMessage>(
        false, &GamesMetadataService, "AbandonGame",
        [groupGameID = std::move(groupGameID)](std::string_view) -> std::optional<std::string> {
            AbandonGameRequestMessage request;
            request.UserId = GetUserId();
            request.GroupGameId = groupGameID;
            return CreatData(request);
        },
        std::move(callback));
}

engine::Task VelmoraServices::KillGamesSessions(std::string userId, ReplyCallback<ResponseData<bool>> callback) {
    return Run<ResponseData<bool>>(
        false, &GamesMetadataService, "KillGamesSessions",
        [userId = std::move(userId)](std::string_view operation) { return ById(userId, operation); },
        std::move(callback));
}

engine::Task VelmoraServices::GetSessionData(std::optional<std::string> gameId, MoneyStatus moneyStatus,
                                             ReplyCallback<ResponseData<SessionDataResponse>> callback) {
    return Run<ResponseData<SessionDataResponse>>(
        false, &GamesMetadataService, "GetSessionData",
        [gameId = std::move(gameId), moneyStatus](std::string_view operation) -> std::optional<std::string> {
            RequestData<SessionDataRequest>& envelope = SessionDataRequestEnvelope();
            if (!envelope.Data) {
                LogFailure(operation, "nobody has logged in");
                return std::nullopt;
            }
            SessionDataRequest& request = *envelope.Data;
            request.MoneyStatus = moneyStatus;
            request.SuggestionGamesId = gameId;
            if (!FillClientIp(request.ClientIp, operation)) {
                return std::nullopt;
            }
            request.UserId = GetUserId();
            request.IsDev = false;
            request.SessionId = GetUserSessionId();
            return CreatData(envelope);
        },
        std::move(callback));
}

engine::Task VelmoraServices::UpdateUserSession(std::string /*groupId: the record's is sent*/, double score,
                                                bool userSessionEnded,
                                                ReplyCallback<UpdateSessionResponseMessage> callback) {
    return Run<UpdateSessionResponseMessage>(
        false, &GamesMetadataService, "UpdateSession",
        [score, userSessionEnded](std::string_view operation) -> std::optional<std::string> {
            const VelmoraDataManager* manager = VelmoraDataManager::instance();
            if (manager == nullptr || !manager->InitGame) {
                LogFailure(operation, "no game has started");
                return std::nullopt;
            }
            UpdateGroupGameSessionRequestMessage request;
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
        true, &GamesMetadataService, "UpdateWinningMessageShowedFlag",
        [sessionID = std::move(sessionID)](std::string_view operation) { return ById(sessionID, operation); },
        std::move(callback));
}

engine::Task VelmoraServices::GetGamesSessionsHistory(std::int32_t startIndex, std::int32_t pageSize,
                                                      ReplyCallback<ResponseData<GameSessionHistoryResponse>> callback) {
    GetGamesSessionsHistoryRequest request;
    request.StartIndex = startIndex;
    request.PageSize = pageSize;
    return ForUser<ResponseData<GameSessionHistoryResponse>>(true, &GamesMetadataService, "GetGamesSessionsHistory",
                                                             std::move(request), std::move(callback));
}

engine::Task VelmoraServices::GetCashierParameters(ReplyCallback<ResponseData<CashierParametersData>> callback) {
    return Run<ResponseData<CashierParametersData>>(
        true, &MoneyService, "GetCashierParameters",
        [](std::string_view) -> std::optional<std::string> {
            RequestData<> flags;
            flags.IsWebMobile = false;
            flags.IsWeb = false;
            return Envelope(flags);
        },
        std::move(callback));
}

engine::Task VelmoraServices::AddPendingWithdrawTransaction(
    std::string fullName, std::string id, std::string mail, std::string amount,
    ReplyCallback<ResponseData<AddPendingWithdrawTransactionResponseData>> callback) {
    AddPendingWithdrawTransactionRequestData request;
    request.Amount = std::move(amount);
    request.FullName = std::move(fullName);
    request.Id = std::move(id);
    request.Email = std::move(mail);
    request.PaymentMethod = PaymentMethod;
    return ForUser<ResponseData<AddPendingWithdrawTransactionResponseData>>(
        true, &MoneyService, "AddPendingWithdrawTransaction", std::move(request), std::move(callback));
}

engine::Task VelmoraServices::GetRealMoneyPackages(ReplyCallback<ResponseData<std::vector<RealMoneyPackage>>> callback) {
    GetRealMoneyPackageRequest request;
    request.IsDev = false;
    return ForUser<ResponseData<std::vector<RealMoneyPackage>>>(false, &MoneyService, "GetRealMoneyPackages",
                                                                std::move(request), std::move(callback));
}

engine::Task VelmoraServices::PreProcessTransaction(std::string packageId,
                                                    ReplyCallback<ResponseData<PreProcessTransactionResponse>> callback) {
    PreProcessTransactionRequest request;
    request.MoneyStatus = static_cast<std::int32_t>(MoneyStatus::Real);
    request.PackageId = std::move(packageId);
    request.PaymentMethod = PaymentMethod;
    return ForUser<ResponseData<PreProcessTransactionResponse>>(true, &MoneyService, "PreProcessTransaction",
                                                                std::move(request), std::move(callback));
}

engine::Task VelmoraServices::GetDepositTransactionsHistory(
    ReplyCallback<ResponseData<std::vector<DepositTransactionHistoryResponse>>> callback) {
    return ForUser<ResponseData<std::vector<DepositTransactionHistoryResponse>>>(
        true, &MoneyService, "GetDepositTransactionsHistory", GetDepositTransactionHistoryRequest{}, std::move(callback));
}

engine::Task VelmoraServices::GetWithdrawTransactionHistory(
    ReplyCallback<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>> callback) {
    return ForUser<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>>(
        true, &MoneyService, "GetWithdrawTransactionHistory", GetWithdrawTransactionHistoryRequest{}, std::move(callback));
}

engine::Task VelmoraServices::SendGiftVerificationCode(
    std::string phoneNumber, ReplyCallback<ResponseData<SendGiftVerificationCodeResponse>> callback) {
    SendGiftVerificationCodeRequest request;
    request.PhoneNumber = std::move(phoneNumber);
    return ForUser<ResponseData<SendGiftVerificationCodeResponse>>(false, &MoneyService, "SendGiftVerificationCode",
                                                                   std::move(request), std::move(callback));
}

engine::Task VelmoraServices::VerifyGiftCode(std::string code, std::optional<std::string> verificationID,
                                             ReplyCallback<ResponseData<VerifyGiftCodeResponse>> callback) {
    VerifyGiftCodeRequest request;
    request.Code = std::move(code);
    request.VerificationId = std::move(verificationID);
    return ForUser<ResponseData<VerifyGiftCodeResponse>>(false, &MoneyService, "VerifyGiftCode", std::move(request),
                                                         std::move(callback));
}
