#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The service's experience total replaces the locally raised one.
class AddExpResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
