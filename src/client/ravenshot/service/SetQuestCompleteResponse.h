#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The service took the quest's completion.
class SetQuestCompleteResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
