#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/services/ResponseData.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

// Asks the server to mail a password-reset link. Back to an empty form on every show.
class ResetPasswordWindow : public UiWindow {
public:
    // Scene data.
    engine::Ref<engine::GameObject> EmailPanel;
    // Shown once the server has taken the request.
    engine::Ref<engine::GameObject> ResponsePanel;
    engine::Ref<engine::ui::InputField> MailInput;
    engine::Ref<engine::ui::Text> MailStatus;
    engine::Ref<engine::ui::Image> MailUnderbar;
    engine::Ref<engine::ui::Button> ResetButton;
    // Back to the login form.
    engine::Ref<engine::ui::Button> ExitButton;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void OnBackPressed() override;

    void OnExit();
    void ResetWindow();
    void OnEmailEndEdit(const std::string& text);
    void ChangeStatusColor(bool check);
    void OnResetButton();
    void OnResetPusswordResponse(const std::optional<ResponseData<std::string>>& reply);
};
