#pragma once

#include <memory>
#include <string>

#include "client/ravenshot/service/BaseResponse.h"
#include "client/ravenshot/service/NetworkingEvent.h"

// One pending score-service request: the form's one field and the reply object.
struct Request {
    RequestType Type = RequestType::None;
    // The value of the form field "data": the request's JSON text.
    std::string Data;
    std::shared_ptr<BaseResponse> Response;
    bool IsCritical = false;
};
