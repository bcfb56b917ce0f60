#include "scenes/MessageBoxBuilder.h"

#include <string>

#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LinkTextBehaviour.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

namespace {

// Over every window of every scene.
constexpr int kMessageBoxSortingOrder = 100;

engine::RectTransform& Stretched(engine::Device& device, const std::string& name, engine::GameObject& parent) {
    auto& rect = engine::RectTransform::Create(device, name, &parent);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

engine::RectTransform& Placed(engine::Device& device, const std::string& name, engine::GameObject& parent,
                              engine::Vec2 position, engine::Vec2 size) {
    auto& rect = engine::RectTransform::Create(device, name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::ui::Text& Label(engine::RectTransform& rect, float fontSize, engine::ui::TextAnchor alignment) {
    auto& text = rect.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(engine::Color::Black());
    return text;
}

}  // namespace

ErrorMessage& BuildMessageBox(engine::Device& device, engine::GameObject* parent) {
    // The box reads its fields when it wakes.
    engine::Device::AwakeBatch batch(device);

    auto& root = engine::RectTransform::Create(device, "MessageBox", parent);
    engine::GameObject& box = root.GetGameObject();
    box.AddComponent<engine::ui::Canvas>().SetSortingOrder(kMessageBoxSortingOrder);

    // Catches the pointer so that nothing below the box can be used while it is up.
    auto& shade = Stretched(device, "Shade", box).GetGameObject().AddComponent<engine::ui::Image>();
    shade.SetColor({0.0f, 0.0f, 0.0f, 0.6f});

    engine::GameObject& panel = Placed(device, "Panel", box, {0.0f, 0.0f}, {900.0f, 700.0f}).GetGameObject();
    panel.AddComponent<engine::ui::Image>();

    auto& title = Label(Placed(device, "Title", panel, {0.0f, 270.0f}, {820.0f, 100.0f}), 48.0f,
                        engine::ui::TextAnchor::MiddleCenter);
    auto& messageRect = Placed(device, "Message", panel, {0.0f, 20.0f}, {820.0f, 380.0f});
    auto& message = Label(messageRect, 36.0f, engine::ui::TextAnchor::UpperLeft);
    messageRect.GetGameObject().AddComponent<LinkTextBehaviour>();

    auto& okRect = Placed(device, "OkButton", panel, {0.0f, -270.0f}, {300.0f, 110.0f});
    okRect.GetGameObject().AddComponent<engine::ui::Image>().SetColor({0.24f, 0.47f, 1.0f, 1.0f});
    auto& ok = okRect.GetGameObject().AddComponent<engine::ui::Button>();
    Label(Stretched(device, "Label", okRect.GetGameObject()), 40.0f, engine::ui::TextAnchor::MiddleCenter).SetText("OK");

    auto& errorMessage = box.AddComponent<ErrorMessage>();
    errorMessage.Title = &title;
    errorMessage.Message = &message;
    errorMessage.OkButton = &ok;
    return errorMessage;
}

}  // namespace scenes
