#pragma once

#include <string>

#include "kits/match3/Types.h"

namespace kit::match3 {

// One button of the booster bar: its kind, whether the level offers it and the count it shows.
class BuyBoosterButton {
public:
    explicit BuyBoosterButton(BoosterType type = BoosterType::Lollipop) : boosterType(type) {}

    BoosterType boosterType;
    bool available = false;
    std::string amountText = "0";

    void UpdateAmount(int amount) { amountText = std::to_string(amount); }
};

}  // namespace kit::match3
