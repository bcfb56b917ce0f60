#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The cross-promotion banner; its links are read and not used.
class GetBannerResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
