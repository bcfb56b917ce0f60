/*
 * Assembles the message box as one object tree and hands its live parts to the ErrorMessage
 * component on the root. The root carries a canvas with a high sorting order, then come the shade,
 * the panel over it and the texts and button on the panel. Everything is built inside one awake
 * batch, so the component's pointers are in place before it wakes.
 */
#include "scenes/MessageBoxBuilder.h"

#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LinkTextBehaviour.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Over every window of every scene.
constexpr int kMessageBoxSortingOrder = 100;

// Hands back the text it was given, so a label can be created, styled and bound in one expression.
engine::ui::Text& Styled(engine::ui::Text& text, float fontSize, engine::ui::TextAnchor alignment) {
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(engine::Color::Black());
    return text;
}

}  // namespace

ErrorMessage& BuildMessageBox(engine::Device& device, engine::GameObject* parent) {
    // The box reads its fields when it wakes.
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);

    engine::GameObject& box = engine::RectTransform::Create(device, "MessageBox", parent).GetGameObject();
    box.AddComponent<engine::ui::Canvas>().SetSortingOrder(kMessageBoxSortingOrder);

    // Nothing below the box can be used while it is up.
    ui.Shade("Shade", box, {0.0f, 0.0f, 0.0f, 0.6f});

    engine::GameObject& panel = ui.Rect("Panel", box, {0.0f, 0.0f}, {900.0f, 700.0f}).GetGameObject();
    panel.AddComponent<engine::ui::Image>();

    auto& title =
        Styled(ui.Label("Title", panel, {0.0f, 270.0f}, {820.0f, 100.0f}), 48.0f, engine::ui::TextAnchor::MiddleCenter);
    auto& message =
        Styled(ui.Label("Message", panel, {0.0f, 20.0f}, {820.0f, 380.0f}), 36.0f, engine::ui::TextAnchor::UpperLeft);
    // Its links take clicks.
    message.SetRaycastTarget(true);
    message.GetGameObject().AddComponent<LinkTextBehaviour>();

    constexpr engine::Vec2 kOkSize{300.0f, 110.0f};
    // Centred at -270 and 110 high, the button reaches down to -325, inside the panel's lower edge
    // at -350.
    auto& ok = ui.Button("OkButton", panel, {0.0f, -270.0f}, {}, kOkSize);
    ok.GetGameObject().GetComponent<engine::ui::Image>()->SetColor({0.24f, 0.47f, 1.0f, 1.0f});
    Styled(ui.Label("Label", ok.GetGameObject(), {0.0f, 0.0f}, kOkSize, "OK"), 40.0f,
           engine::ui::TextAnchor::MiddleCenter);

    // The batch is still open here, so the three pointers can be set after the component is added.
    auto& errorMessage = box.AddComponent<ErrorMessage>();
    errorMessage.Title = &title;
    errorMessage.Message = &message;
    errorMessage.OkButton = &ok;
    return errorMessage;
}

}  // namespace scenes
