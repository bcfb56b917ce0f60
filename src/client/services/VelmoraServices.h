#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "client/services/AuthenticationRequest.h"
#include "client/services/AuthenticationResponse.h"
#include "client/services/RequestData.h"
#include "client/services/ResponseData.h"
#include "client/services/Service.h"
#include "client/services/SessionDataRequest.h"
#include "engine/Task.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/web/Request.h"
#include "engine/web/RequestOperation.h"
#include "engine/web/Response.h"

// Receives a decoded reply; none when the server answered the JSON literal null.
template <class T>
using ReplyCallback = std::function<void(std::optional<T>)>;

// The client of the platform's web services. Its state (ids, client address, the session poll's
// envelope, the log switch, the loading-popup hooks) lives once per device; the functions act on
// the current device. Addresses, the pinned key, the default ids and the time-outs come from the
// device's settings.
//
// An operation is a task that builds its request, posts it and calls its callback from inside
// the task when the reply decodes. It never calls back otherwise: a failed transfer or a reply
// that does not decode is logged (without secrets) and, when the operation opened the loading
// popup, the popup is hidden again.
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

    // Logs every request and reply with its type, secrets masked. Off by default.
    static void SetLog(bool on);
    static bool IsLogging();

    static std::string SERVER_IP();
    static Service UserAcountService();
    static Service GamesMetadataService();
    static Service GamesService();
    static Service MoneyService();

    // The one envelope every session poll reuses; `Inititate` gives it a new record.
    static RequestData<SessionDataRequest>& SessionDataRequestEnvelope();

    // The JSON text of a request record, the record being the root.
    template <class T>
    static std::string CreatData(const T& request) {
        return engine::json::Encode(request);
    }

    // POST of requestData to "https://" + host + ":" + port + "/" + service + "/" + operation with
    // the id headers, the pinned-key check and the time-out of the settings.
    static engine::web::Request CreateWebRequest(const std::string& requestData, const Service& service,
                                                 const std::string& operation);

    // Posts and hands the reply to Callback. progressBarShown says that the calling operation
    // opened the loading popup, which a failure then hides.
    template <class T>
    static engine::Task SendWebRequest(std::string requestData, Service service, std::string operation,
                                       ReplyCallback<T> callback, bool progressBarShown = false);

    // Decodes a reply text into T and calls back (when given a callback). False, logged, when the
    // text does not decode.
    template <class T>
    static bool Callback(std::string_view responseText, const ReplyCallback<T>& callback);

    // "Authenticate" by name and password, or by a session id stored at an earlier login.
    static engine::Task Login(std::string userName, std::string userPassword,
                              ReplyCallback<ResponseData<AuthenticationResponse>> callback);
    static engine::Task Login(std::string sessionId, ReplyCallback<ResponseData<AuthenticationResponse>> callback);

private:
    struct State;
    static State& CurrentState();

    static void HideProgressBar();
    static engine::web::Request PrepareRequest(const std::string& requestData, const Service& service,
                                               const std::string& operation);
    static void LogResponse(const std::type_info& type, std::string_view text);
    static void LogFailure(std::string_view what, std::string_view reason);
    static std::string TypeName(const std::type_info& type);
    static engine::Task SendLogin(AuthenticationRequest request,
                                  ReplyCallback<ResponseData<AuthenticationResponse>> callback);
};

template <class T>
engine::Task VelmoraServices::SendWebRequest(std::string requestData, Service service, std::string operation,
                                             ReplyCallback<T> callback, bool progressBarShown) {
    engine::web::Response response = co_await engine::web::Send(PrepareRequest(requestData, service, operation));
    if (response.Failed()) {
        LogFailure(operation, response.error);
    } else if (Callback<T>(response.Text(), callback)) {
        co_return;
    } else {
        LogFailure(operation, "the reply (HTTP " + std::to_string(response.status) + ") does not decode");
    }
    if (progressBarShown) {
        HideProgressBar();
    }
}

template <class T>
bool VelmoraServices::Callback(std::string_view responseText, const ReplyCallback<T>& callback) {
    if (IsLogging()) {
        LogResponse(typeid(T), responseText);
    }
    engine::json::DecodeResult<T> result = engine::json::Decode<T>(responseText);
    if (result.Undecodable()) {
        LogFailure("Reading " + TypeName(typeid(T)), result.error);
        return false;
    }
    if (callback) {
        callback(std::move(result.value));
    }
    return true;
}
