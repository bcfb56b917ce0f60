#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// A registration with the score service: the same three values as a login.
class RegistrationResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
