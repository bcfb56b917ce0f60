#pragma once

#include <cstdint>

#include "client/ravenshot/service/BaseResponse.h"

// A weapon the service added: the player owns it at the given level, and it becomes the active
// weapon of its sight when that sight had none.
class AddWeaponResponse : public BaseResponse {
public:
    explicit AddWeaponResponse(std::int32_t weapon) : _weapon(weapon) {}
    void HandleData(const nlohmann::json& json) override;

private:
    std::int32_t _weapon;
};
