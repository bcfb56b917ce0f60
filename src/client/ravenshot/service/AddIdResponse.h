#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The reply to a linked id: the first social login pays a reward once.
class AddIdResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
