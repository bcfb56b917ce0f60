#pragma once

#include <string>

#include "client/ravenshot/service/BaseResponse.h"

// A friend's experience and country for the friends rating.
class GetPlayerExpByFacebookIdResponse : public BaseResponse {
public:
    explicit GetPlayerExpByFacebookIdResponse(std::string id) : _id(std::move(id)) {}
    void HandleData(const nlohmann::json& json) override;

private:
    std::string _id;
};
