#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "sandbox/ResultCodes.h"
#include "sandbox/RouteTable.h"
#include "sandbox/wire/Envelopes.h"

namespace sandbox {

// {"Data":<dataJson>,"ServerCode":n,"Message":"..."} as a 200 reply.
Reply EnvelopeReply(std::string_view dataJson, int serverCode, std::string_view message = "");

// The envelope around a reply record, a bool or a text.
template <class T>
Reply Enveloped(const T& data, int serverCode = codes::kOk, std::string_view message = "") {
    return EnvelopeReply(engine::json::Encode(data), serverCode, message);
}

// A refusal: no data, the code and the reason.
Reply Refused(int serverCode, std::string_view message);

// A reply that travels without envelope.
template <class T>
Reply Bare(const T& record) {
    return Reply{200, engine::json::Encode(record)};
}

// The Data of an enveloped request, or empty with the reason when the body is not an envelope
// of T or carries no Data.
template <class T>
std::optional<T> RequestData(const Call& call, std::string& error) {
    auto decoded = engine::json::Decode<wire::RequestEnvelope<T>>(call.body);
    if (!decoded.Decoded()) {
        error = decoded.error.empty() ? "not a request envelope" : decoded.error;
        return std::nullopt;
    }
    if (!decoded.value->Data) {
        error = "the request carries no Data";
        return std::nullopt;
    }
    return std::move(*decoded.value->Data);
}

// Runs fn(request) with the decoded Data of T, or refuses an undecodable request.
template <class T, class F>
Reply WithRequest(const Call& call, F&& fn) {
    std::string error;
    auto request = RequestData<T>(call, error);
    if (!request) {
        return Refused(codes::kInvalidInput, "Invalid request: " + error);
    }
    return fn(*request);
}

}  // namespace sandbox
