#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The one message box of the run, made in the first scene and kept across every scene load.
// Reached through Instance() from any scene of its device. A new message replaces the one shown;
// there is no queue.
class ErrorMessage : public engine::Behaviour {
public:
    // Scene data: rich-text labels and the button that closes the box.
    engine::Ref<engine::ui::Text> Title;
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::ui::Button> OkButton;

    // The box of the current device; empty before the first scene has made it.
    static engine::Ref<ErrorMessage> Instance();

    // Without the OK button the player cannot close the box (a mandatory update notice).
    void ShowMessage(const std::string& title, const std::string& message, bool enableOkButton);
    void OnOkButton();

protected:
    // The first box becomes the instance, is kept across loads and hides; any later one goes.
    void Awake() override;
};
