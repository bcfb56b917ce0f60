#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// A login to the score service: its session, the country and the service's user id.
class AuthResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
