#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The player's profile: a new local player.
class GetPlayerInfoResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
