/*
 * Makes the plain interface parts the scene builders are put together from. Rect and Fill create
 * the positioned objects, and the other helpers add images, texts and controls on top, so a change
 * to either reaches nearly all the widgets. The helpers return references for the caller to wire
 * into its own components. Colours and offsets shared by the widgets are set here once.
 */
#include "scenes/Widgets.h"

#include <utility>

#include "engine/Device.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// A window grows from 95% to full size in a fifth of a second.
constexpr float kShowSeconds = 0.2f;
constexpr float kShownFrom = 0.95f;
// A status line and an underline sit below their field.
constexpr float kStatusBelow = 48.0f;
// Offsets run down from the field's centre: a field at y = 380 has its underline at 344 and its
// status line at 332.
constexpr float kUnderlineBelow = 36.0f;
constexpr Vec2 kStatusSize{kFieldSize.x, 30.0f};
constexpr Vec2 kUnderlineSize{kFieldSize.x, 6.0f};
// Colours that keep labels readable on the screen: light text on buttons, dark text in the white
// fields, a faint plate under switches.
constexpr engine::Color kButtonColour{0.18f, 0.42f, 0.78f, 1.0f};
constexpr engine::Color kFieldTextColour{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color kTogglePlateColour{1.0f, 1.0f, 1.0f, 0.15f};

}  // namespace

// Writes the row's three parts into the caller's fields, replacing what they held. The row itself
// is unchanged and can be used or bound again.
void FieldRow::BindTo(engine::Ref<engine::ui::InputField>& inputField, engine::Ref<engine::ui::Text>& statusText,
                      engine::Ref<engine::ui::Image>& underlineImage) const {
    inputField = input;
    statusText = status;
    underlineImage = underline;
}

// Creates a child of fixed size; the position is relative to its anchors, which are left as Create
// sets them.
engine::RectTransform& Widgets::Rect(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    auto& rect = engine::RectTransform::Create(_device, name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Anchors at opposite corners and a zero size delta make the object exactly as large as its
// parent, and it follows when the parent is resized.
GameObject& Widgets::Fill(const std::string& name, GameObject& parent) {
    auto& rect = engine::RectTransform::Create(_device, name, &parent);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect.GetGameObject();
}

// The same stretch as Fill, but with no parent, so this makes the root of a canvas.
GameObject& Widgets::Screen(const std::string& name) {
    auto& rect = engine::RectTransform::Create(_device, name, nullptr);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect.GetGameObject();
}

void Widgets::AddShowAnimation(GameObject& window, WindowShow show) {
    // Without items the animation ends in a frame.
    auto& animatable = window.AddComponent<Animatable>();
    // The component is added even for an instant window, so code that looks for it finds it either
    // way.
    if (show == WindowShow::Instant) return;
    Animatable::Item item;
    item.Target = &window.GetTransform();
    item.ScaleFrom = {kShownFrom, kShownFrom, 1.0f};
    item.ScaleTo = {1.0f, 1.0f, 1.0f};
    item.Time = kShowSeconds;
    // The list takes a copy, so the item has to be filled in completely before this line.
    animatable._animatedItems.push_back(item);
}

// Labels take no raycasts, so text lying on a button or toggle does not swallow the tap meant for
// it.
engine::ui::Text& Widgets::Label(const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                                 std::string_view text) {
    auto& label = Rect(name, parent, position, size).GetGameObject().AddComponent<engine::ui::Text>();
    label.SetRaycastTarget(false);
    label.SetFontSize(kLabelFontSize);
    label.SetText(text);
    return label;
}

// Decoration only: taps pass through to what is behind. A picture that should react needs a button
// as its parent, as the avatar has.
engine::ui::Image& Widgets::Picture(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
    auto& image = Rect(name, parent, position, size).GetGameObject().AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    return image;
}

// Covers the whole parent. Unlike Picture, it leaves the image's raycast setting alone.
engine::ui::Image& Widgets::Shade(const std::string& name, GameObject& parent, engine::Color color) {
    auto& image = Fill(name, parent).AddComponent<engine::ui::Image>();
    image.SetColor(color);
    return image;
}

// Puts the background image, the input and a text child together. The text is created before
// SetTextComponent because the input needs it to show what is typed.
engine::ui::InputField& Widgets::Field(const std::string& name, GameObject& parent, Vec2 position,
                                       engine::ui::InputField::ContentType type) {
    GameObject& object = Rect(name, parent, position, kFieldSize).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    auto& field = object.AddComponent<engine::ui::InputField>();
    field.SetContentType(type);
    auto& text = Label("Text", object, {0.0f, 0.0f}, kFieldSize);
    text.SetColor(kFieldTextColour);
    text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    field.SetTextComponent(&text);
    return field;
}

// The underline and status line are siblings of the field under the same parent, not its children,
// so hiding the input alone leaves them on screen. Their names extend the field's: LoginInput
// gives LoginInputUnderbar and LoginInputStatus.
FieldRow Widgets::Row(const std::string& name, GameObject& parent, Vec2 position,
                      engine::ui::InputField::ContentType type) {
    FieldRow row;
    row.input = &Field(name, parent, position, type);
    row.underline = &Picture(name + "Underbar", parent, {position.x, position.y - kUnderlineBelow}, kUnderlineSize);
    row.status = &Label(name + "Status", parent, {position.x, position.y - kStatusBelow}, kStatusSize);
    return row;
}

engine::ui::Button& Widgets::Button(const std::string& name, GameObject& parent, Vec2 position, std::string_view text,
                                    Vec2 size) {
    GameObject& object = Rect(name, parent, position, size).GetGameObject();
    auto& background = object.AddComponent<engine::ui::Image>();
    background.SetColor(kButtonColour);
    auto& button = object.AddComponent<engine::ui::Button>();
    // Names the background as the graphic the button tints for its states.
    button.SetTargetGraphic(&background);
    // An empty caption adds no label child, which callers use when they place their own picture or
    // text on the button.
    if (!text.empty())
        Label("Label", object, {0.0f, 0.0f}, size, text).SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return button;
}

engine::ui::Toggle& Widgets::Toggle(const std::string& name, GameObject& parent, Vec2 position, std::string_view text,
                                    bool on) {
    GameObject& object = Rect(name, parent, position, kButtonSize).GetGameObject();
    object.AddComponent<engine::ui::Image>().SetColor(kTogglePlateColour);
    auto& toggle = object.AddComponent<engine::ui::Toggle>();
    // Sets the starting state without raising a change event, so building the scene does not look
    // like a user's tap.
    toggle.SetIsOnWithoutNotify(on);
    Label("Label", object, {0.0f, 0.0f}, kButtonSize, text).SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return toggle;
}

// A dark cover over the whole parent, returned switched off. Callers can fill it while it is
// hidden, but must activate it to show it.
GameObject& Widgets::Popup(const std::string& name, GameObject& parent) {
    GameObject& object = Fill(name, parent);
    object.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.8f});
    object.SetActive(false);
    return object;
}

// Makes a 64 by 64 sprite of one colour, with the name on both texture and sprite. The texture is
// moved in, so this function keeps no share of it.
std::shared_ptr<engine::Sprite> SolidSprite(const std::string& name, engine::Color32 color) {
    auto texture = std::make_shared<engine::Texture>(64, 64, color);
    texture->name = name;
    return engine::Sprite::FromTexture(std::move(texture), name);
}

}  // namespace scenes
