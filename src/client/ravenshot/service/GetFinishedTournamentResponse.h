#pragma once

#include "client/ravenshot/service/FinishedRatingResponse.h"

// The tournament that ended; registering for the next one starts anew once it is shown.
class GetFinishedTournamentResponse : public FinishedRatingResponse {
public:
    GetFinishedTournamentResponse() : FinishedRatingResponse("FinishedTournamentRewardReceived", "Tournament") {}
    void HandleData(const nlohmann::json& json) override;
};
