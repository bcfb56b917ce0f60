#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The current global rating.
class GetRatingGlobalResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
