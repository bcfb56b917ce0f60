#include "client/services/VelmoraServicesDetail.h"

#include <algorithm>
#include <array>
#include <memory>

#include "client/catalogue/NetworkManager.h"
#include "client/core/ClientConfig.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/services/GetByIdRequestMessage.h"
#include "engine/Device.h"
#include "engine/Diagnostics.h"
#include "engine/DeviceLocal.h"
#include "engine/Log.h"
#include "engine/json/MaskMembers.h"
#include "engine/web/BlockingGet.h"

namespace {

// Never shown in the log in the clear.
constexpr std::array<std::string_view, 6> SecretMembers = {"Password",  "OldPassword", "NewPassword",
                                                           "SessionId", "Code",        "VerificationId"};

engine::Device& CurrentDevice() { return engine::Device::Current(); }

}  // namespace

struct VelmoraServices::State {
    std::string userId;
    std::string sessionId;
    std::string userIp;
    RequestData<SessionDataRequest> sessionDataRequest;
    bool log = false;
    std::function<void()> showProgressBar;
    std::function<void()> hideProgressBar;
    std::shared_ptr<int> popupsInFlight = std::make_shared<int>(0);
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
    return state.sessionId.empty() ? ClientConfig::Current().DefaultSessionId() : state.sessionId;
}

std::string VelmoraServices::GetUserId() {
    const State& state = CurrentState();
    return state.userId.empty() ? ClientConfig::Current().DefaultUserId() : state.userId;
}

std::string VelmoraServices::GetIP() {
    State& state = CurrentState();
    if (!state.userIp.empty()) {
        return state.userIp;
    }
    const ClientConfig config = ClientConfig::Current();
    engine::web::Response response =
        engine::web::BlockingGet(config.AddressEchoUrl(), config.AddressLookupTimeoutSeconds());
    if (response.Failed() || response.status != 200) {
        // An error page is no address: keep nothing, so that the next operation asks again.
        LogFailure("Client address lookup",
                   response.Failed() ? response.error : "HTTP " + std::to_string(response.status));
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

int VelmoraServices::ProgressBarsInFlight() { return *CurrentState().popupsInFlight; }

std::shared_ptr<int> VelmoraServices::PopupCounter() { return CurrentState().popupsInFlight; }

void VelmoraServices::SetLog(bool on) { CurrentState().log = on; }

bool VelmoraServices::IsLogging() { return CurrentState().log; }

std::string VelmoraServices::SERVER_IP() { return ClientConfig::Current().ServerHost(); }

Service VelmoraServices::UserAcountService() {
    return Service("UserAcountsServices.svc", ClientConfig::Current().AccountsPort());
}

Service VelmoraServices::GamesMetadataService() {
    return Service("GamesMetadataServices.svc", ClientConfig::Current().GamesMetadataPort());
}

Service VelmoraServices::GamesService() { return Service("GamesServices.svc", ClientConfig::Current().GamesPort()); }

Service VelmoraServices::MoneyService() { return Service("MoneyServices.svc", ClientConfig::Current().MoneyPort()); }

Service VelmoraServices::ServiceOf(ServiceId service) {
    switch (service) {
        case ServiceId::Accounts:
            return UserAcountService();
        case ServiceId::GamesMetadata:
            return GamesMetadataService();
        case ServiceId::Games:
            return GamesService();
        case ServiceId::Money:
            break;
    }
    return MoneyService();
}

RequestData<SessionDataRequest>& VelmoraServices::SessionDataRequestEnvelope() {
    return CurrentState().sessionDataRequest;
}

engine::web::Request VelmoraServices::CreateWebRequest(const std::string& requestData, const Service& service,
                                                       const std::string& operation) {
    std::string url = "https://" + SERVER_IP() + ":" + service.Port + "/" + service.Name + "/" + operation;
    engine::web::Request request = engine::web::Request::Post(std::move(url), requestData, "application/json",
                                                              {{"velmorasessionid", GetUserSessionId()},
                                                               {"velmorauserid", GetUserId()},
                                                               {"Content-type", "application/json"}},
                                                              ClientConfig::Current().WebTimeoutSeconds());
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

std::string VelmoraServices::NetworkProblemText() { return NetworkManager::NetworkErrorText; }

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

VelmoraServices::Body VelmoraServices::ById(std::string id, std::string_view operation) {
    GetByIdRequestMessage request;
    request.Id = std::move(id);
    if (!FillClientIp(request.ClientIp, operation)) {
        return Body::NoClientAddress();
    }
    return Envelope(std::move(request));
}
