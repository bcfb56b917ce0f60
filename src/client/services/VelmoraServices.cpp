#include "client/services/VelmoraServices.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "client/services/CustomCertificateHandler.h"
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

std::string VelmoraServices::TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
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
    ShowProgressBar();
    std::string address = GetIP();
    if (address.empty()) {
        // Not sent without the address; the lookup is tried again by the next operation.
        LogFailure("Authenticate", "no client address");
        HideProgressBar();
        co_return;
    }
    request.ClientIp = std::move(address);
    request.ClientVersion = ClientVersion;
    co_await SendWebRequest<ResponseData<AuthenticationResponse>>(
        CreatData(RequestData<AuthenticationRequest>(std::move(request))), UserAcountService(), "Authenticate",
        std::move(callback), true);
}
