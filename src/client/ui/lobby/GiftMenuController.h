#pragma once

#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

class IShowableManager;
class RegistrationBonusWindow;

enum class GiftMenuScreen : std::int32_t { Deposit = 0, Registration = 1, DepositAndReg = 2 };

// The deposit and bonus menu of the main window. For now it opens and closes as a panel and, on the
// registration screen, shows the bonus offer; the deposit offers come with the gift menu's screens.
class GiftMenuController : public engine::Behaviour {
public:
    // Scene data: the bonus tab's content.
    engine::Ref<RegistrationBonusWindow> RegistrationGiftWindow;
    // Closes the menu.
    engine::Ref<engine::ui::Button> SkipButton;

    // The main window initiates the menu once per menu scene; wires the skip button.
    void Initiate(IShowableManager& manager);
    void Show(GiftMenuScreen screen);
    void Hide();

    // The screen of the last Show, none before one.
    std::optional<GiftMenuScreen> LastScreen() const { return _lastScreen; }

private:
    IShowableManager* _manager = nullptr;
    std::optional<GiftMenuScreen> _lastScreen;
};
