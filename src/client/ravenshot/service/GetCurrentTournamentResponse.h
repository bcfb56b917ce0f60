/*
 * Declares the reply handler that fills the current tournament table.
 */
#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The current tournament.
class GetCurrentTournamentResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
