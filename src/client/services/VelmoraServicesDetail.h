#pragma once

// The exchange behind VelmoraServices' operations: the task every operation runs, the codec and
// the web transfer. Only the files that define operations include it.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "client/services/VelmoraServices.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "engine/web/RequestOperation.h"
#include "engine/web/Response.h"

struct VelmoraServices::Body {
    Body(std::string body) : text(std::move(body)) {}
    Body(std::nullopt_t) {}
    static Body NoClientAddress() {
        Body body(std::nullopt);
        body.noClientAddress = true;
        return body;
    }

    std::optional<std::string> text;
    bool noClientAddress = false;
};

// Counts one operation that opened the loading popup while it is in flight. The count outlives
// the device's state, since a stopped task drops its hold whenever its frame goes.
class VelmoraServices::PopupHold {
public:
    PopupHold() = default;
    PopupHold(const PopupHold&) = delete;
    PopupHold& operator=(const PopupHold&) = delete;
    ~PopupHold() { Release(); }

    void Open(std::shared_ptr<int> inFlight) {
        Release();
        _inFlight = std::move(inFlight);
        ++*_inFlight;
    }
    // The operation has ended; its callback hides the popup.
    void Release() {
        if (_inFlight) {
            --*_inFlight;
            _inFlight.reset();
        }
    }
    // The operation has ended without calling back: the popup goes unless another one holds it.
    void Fail() {
        if (!_inFlight) return;
        Release();
        if (VelmoraServices::ProgressBarsInFlight() == 0) VelmoraServices::HideProgressBar();
    }

private:
    std::shared_ptr<int> _inFlight;
};

namespace velmoraservices {

template <class T>
inline constexpr bool IsEnvelope = false;
template <class T>
inline constexpr bool IsEnvelope<ResponseData<T>> = true;

// Sent by the two logins and the registration whatever the application's own version is.
inline constexpr const char* ClientVersion = "1.0.0";
// The one payment method this client offers.
inline constexpr const char* PaymentMethod = "Paypal";

}  // namespace velmoraservices

template <class T>
std::string VelmoraServices::CreatData(const T& request) {
    return engine::json::Encode(request);
}

template <class R>
std::string VelmoraServices::Envelope(R record) {
    return CreatData(RequestData<R>(std::move(record)));
}

template <class T>
engine::Task VelmoraServices::Run(Operation operation, BodyBuilder build, ReplyCallback<T> callback) {
    const OperationRow& row = RowOf(operation);
    PopupHold popup;
    if (row.popup) {
        ShowProgressBar();
        popup.Open(PopupCounter());
    }
    Body body = build(row.name);
    if (!body.text) {
        if constexpr (velmoraservices::IsEnvelope<T>) {
            if (body.noClientAddress && callback) {
                popup.Release();
                T refusal;
                refusal.ServerCode = ErrorCodes::CLIENT_COMMUNICATION_TO_SERVER;
                refusal.Message = NetworkProblemText();
                callback(std::move(refusal));
                co_return;
            }
        }
        popup.Fail();
        co_return;
    }
    bool answered = false;
    co_await SendWebRequest<T>(std::move(*body.text), ServiceOf(row.service), std::string(row.name),
                               [&answered, &popup, &callback](std::optional<T> reply) {
                                   answered = true;
                                   popup.Release();
                                   if (callback) callback(std::move(reply));
                               });
    if (!answered) popup.Fail();
}

template <class T, class R>
engine::Task VelmoraServices::ForUser(Operation operation, R record, ReplyCallback<T> callback) {
    return Run<T>(
        operation,
        [record = std::move(record)](std::string_view) mutable -> Body {
            record.UserId = GetUserId();
            return Envelope(record);
        },
        std::move(callback));
}

template <class T>
engine::Task VelmoraServices::SendWebRequest(std::string requestData, Service service, std::string operation,
                                             ReplyCallback<T> callback) {
    engine::web::Response response = co_await engine::web::Send(PrepareRequest(requestData, service, operation));
    if (response.Failed()) {
        LogFailure(operation, response.error);
    } else if (!Callback<T>(response.Text(), callback)) {
        LogFailure(operation, "the reply (HTTP " + std::to_string(response.status) + ") does not decode");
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
