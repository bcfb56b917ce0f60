#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/Request.h"

namespace engine::web {

// Why a request failed. An HTTP error status is not a failure here: its body is delivered and
// the caller judges the status.
enum class ErrorKind {
    None,
    InvalidRequest,       // refused before anything was sent (bad URL, bad time-out)
    Transport,            // connect, TLS, read or write failure
    Timeout,              // the request's time-out ran out
    CertificateRejected,  // the validator refused the server's certificate
    Aborted,              // dropped by its owner or by the client going away
};

struct Response {
    bool done = false;
    long status = 0;  // 0 when no HTTP response arrived
    std::string body;
    std::vector<Field> headers;  // of the final response, in arrival order
    ErrorKind errorKind = ErrorKind::None;
    std::string error;  // clear reason when errorKind is not None

    bool Failed() const { return errorKind != ErrorKind::None; }
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    // First header of that name, compared without regard to case; "" when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace engine::web
