/*
 * Wires the buttons of a sliding panel and keeps its shown state. Both directions go through
 * SlideTo, which drops a running tween before it starts the next, so one slide at a time moves the
 * object. The shown flag changes as soon as a slide is ordered, not when it ends.
 */
#include "client/ui/account/WhatsUpController.h"

#include "client/core/ClientConfig.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void WhatsUpController::Initiate() {
    if (ToggleButton) ToggleButton->onClick.AddListener(*this, [this] { ShowOrHide(); });
    if (WhatsUpButton) WhatsUpButton->onClick.AddListener(*this, [this] { OnWhatsUpButton(); });
    if (EmailButton) EmailButton->onClick.AddListener(*this, [this] { OnEmailButton(); });
}

void WhatsUpController::ShowOrHide() {
    if (_isShow) {
        Hide();
    } else {
        Show();
    }
}

void WhatsUpController::Show() {
    if (parentRect) SlideTo(parentRect->Size().x / 2.0f);
    _isShow = true;
}

void WhatsUpController::Hide() {
    // The hidden position lies one full width of the moved object beyond the shown one: with a
    // parent 400 wide and an object 150 wide, the local x goes from 200 to 350.
    if (parentRect && MovableObject) SlideTo(parentRect->Size().x / 2.0f + MovableObject->Size().x);
    _isShow = false;
}

void WhatsUpController::KillTween() {
    if (_moveTween.IsActive()) _moveTween.Kill();
}

void WhatsUpController::SlideTo(float x) {
    // Two live tweens would write the same local x against each other when the panel is toggled in
    // mid-slide.
    KillTween();
    if (!MovableObject) return;
    _moveTween = engine::tween::MoveLocalX(MovableObject.Get(), x, moveSpeed).SetEase(engine::tween::Ease::OutCirc);
}

void WhatsUpController::OnWhatsUpButton() {
    engine::Device& device = GetDevice();
    const ClientConfig config(device);
    engine::Application& application = engine::Application::Of(device);
    // Starting another application is not possible here; whatever came of it, the link opens.
    const std::string package = config.ChatPackageId();
    if (!package.empty()) application.LaunchApplication(package);
    const std::string chat = config.SupportChatUrl();
    if (chat.empty()) {
        device.Log().Warning("WhatsUpController :: no support chat link is set (supportChatUrl).");
        return;
    }
    application.OpenURL(chat);
}

void WhatsUpController::OnEmailButton() { GetDevice().Log().Error("OnEmailButton Not Implemented!!!"); }
