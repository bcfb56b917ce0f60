#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

// A one-line text field. Selecting it (a click) focuses it with the whole text selected, so the
// first character typed replaces it; each accepted character, each backspace and each change made
// from code raises onValueChanged with the new text; leaving the field (Return, a click elsewhere,
// deactivation) raises onEndEdit once.
//
// The content type filters what is typed and what is set from code (control characters never
// pass). The character limit counts UTF-16 units, as stored strings on the phone do; 0 is none.
// Bytes that are not UTF-8 arrive as U+FFFD, by the rule of engine/Utf8.h.
class InputField : public Selectable, public IPointerDownHandler {
public:
    enum class ContentType {
        Standard,       // anything printable
        IntegerNumber,  // digits, a leading minus
        DecimalNumber,  // digits, a leading minus, one point
        Alphanumeric,   // ASCII letters and digits
        Name,           // letters, single spaces and one apostrophe between them; words capitalised
        EmailAddress,   // ASCII letters, digits, one @, the address signs; no two dots in a row
        Password,       // as Standard, shown masked
        Pin,            // digits, shown masked
    };

    WidgetEvent<const std::string&> onValueChanged;
    WidgetEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Filtered and limited; raises onValueChanged when the text changes.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit > 0 ? limit : 0; }
    bool IsMasked() const { return _contentType == ContentType::Password || _contentType == ContentType::Pin; }

    // The label that shows the text (masked with '*' for passwords and pins) and the object shown
    // while the text is empty.
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    GameObject* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(GameObject* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit when the field was focused.
    void DeactivateInputField();

    // What the EventSystem hands a focused field.
    void TypeCharacters(std::string_view utf8);
    void Backspace();
    void Submit() { DeactivateInputField(); }

    void OnSelect() override { ActivateInputField(); }
    // A click on a field that is still selected after its edit ended starts a new edit.
    void OnPointerDown(PointerEventData&) override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }

    // The text as the label shows it.
    std::string DisplayText() const;

protected:
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    // Appends c to text when the content type and the limit allow it.
    bool Append(std::string& text, char32_t c) const;
    void Changed(bool notify);

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<GameObject> _placeholder;
    bool _focused = false;
    bool _selectAll = false;
};

}  // namespace engine::ui
