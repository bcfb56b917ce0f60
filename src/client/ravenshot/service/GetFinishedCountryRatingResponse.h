#pragma once

#include "client/ravenshot/service/FinishedRatingResponse.h"

// The country rating of the period that ended.
class GetFinishedCountryRatingResponse : public FinishedRatingResponse {
public:
    GetFinishedCountryRatingResponse()
        : FinishedRatingResponse("FinishedCountryRatingRewardReceived", "Country rating") {}
    void HandleData(const nlohmann::json& json) override;
};
