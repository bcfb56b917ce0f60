#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The current rating of the player's country; every row is of the reply's country.
class GetRatingCountryResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
