#pragma once

#include <memory>
#include <string>

#include "client/ravenshot/data/Weapon.h"

namespace engine {
class Sprite;
}

// An item the purchase box can sell for the game's own currency: a weapon card or a crate.
class IConfirmableItem {
public:
    virtual ~IConfirmableItem() = default;
    virtual float GetPrice() const = 0;
    virtual CurrencyType GetCurrency() const = 0;
    // What the purchase box shows of an item that is not a weapon card (a crate).
    virtual std::string ConfirmationName() const { return {}; }
    virtual std::shared_ptr<engine::Sprite> ConfirmationPreview() const { return nullptr; }
};
