#pragma once

#include "client/ravenshot/service/FinishedRatingResponse.h"

// The global rating of the period that ended.
class GetFinishedGlobalRatingResponse : public FinishedRatingResponse {
public:
    GetFinishedGlobalRatingResponse() : FinishedRatingResponse("FinishedGlobalRatingRewardReceived", "Global rating") {}
    void HandleData(const nlohmann::json& json) override;
};
