/*
 * Declares the reply handler that installs the daily quest.
 */
#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The daily quest.
class GetQuestResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
