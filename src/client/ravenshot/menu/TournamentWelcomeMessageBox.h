#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The time left in the current tournament.
class TournamentWelcomeMessageBox : public BaseMessageBox {
public:
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::ui::Button> CloseButton;

    // "Earn money to win.\n\nTournament ends in <b>2d 5h</b>"; a tournament that has ended reads 0d 0h.
    static std::string WelcomeText(std::int64_t secondsLeft);

    void Show(std::any data) override;

protected:
    void Awake() override;
};
