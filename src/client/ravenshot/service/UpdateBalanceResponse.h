#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The balance after a change; read and not used.
class UpdateBalanceResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
