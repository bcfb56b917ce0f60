#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine::ui {
class Button;
class InputField;
class RawImage;
}  // namespace engine::ui

class WhatsUpController;

// The support form: it composes a mail to the support address (a setting) and hands it to the
// device's mail application as a mailto address; the client sends nothing itself. It can also
// show a static map picture. The form checks none of its fields and keeps its texts between shows.
class ContactWindow : public UiWindow {
public:
    // Scene data.
    engine::Ref<engine::ui::InputField> _userName;
    engine::Ref<engine::ui::InputField> _email;
    engine::Ref<engine::ui::InputField> _subject;
    engine::Ref<engine::ui::InputField> _message;
    engine::Ref<engine::ui::RawImage> _mapImage;
    engine::Ref<engine::ui::Button> _sendButton;
    engine::Ref<engine::ui::Button> ExitButton;
    // Loads the map picture.
    engine::Ref<engine::ui::Button> MapButton;
    // The sliding support chat panel.
    engine::Ref<WhatsUpController> ChatPanel;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void OnBackPressed() override;

    void OnSendButton();
    void OnValidateEmeil(const std::string&) {}
    void LoadMap();

    // Form-style escaping (UTF-8 bytes; a space becomes "+", a literal "+" "%2B"), after which
    // every "+" becomes "%20": spaces travel as %20 and a typed plus sign stays a plus sign.
    static std::string MyEscapeURL(std::string_view text);

    // The last map request address.
    const std::string& MapUrl() const { return _url; }

private:
    engine::Task Map();

    std::string _url;
};
