#pragma once

#include "client/ravenshot/service/BaseResponse.h"

// The service's version: a new version is stored; a critical one fails the reply.
class GetVersionResponse : public BaseResponse {
public:
    void HandleData(const nlohmann::json& json) override;
};
