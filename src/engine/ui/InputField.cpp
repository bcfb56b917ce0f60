/*
 * Edits a line of UTF-8 text one code point at a time. Typed text and text set from code both go
 * through Append, which asks Validate and then checks the limit, and Changed brings the label and
 * placeholder up to date before telling listeners. Typing and backspace need the focus; while the
 * whole text is selected, the next accepted character or backspace replaces or clears it.
 */
#include "engine/ui/InputField.h"

#include "engine/Utf8.h"

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = Utf8::kReplacement;

template <class F>
void ForEachCodePoint(std::string_view s, F&& visit) {
    Utf8::ForEach(s, [&](const Utf8::Char& c, std::size_t at) { visit(c.code, at); });
}

// Byte offset of the last code point; 0 for an empty text.
std::size_t LastStart(std::string_view s) {
    std::size_t last = 0;
    ForEachCodePoint(s, [&](char32_t, std::size_t at) { last = at; });
    return last;
}

// 0 stands for no previous character, which Validate reads as the start of the text.
char32_t LastCode(std::string_view s) { return s.empty() ? 0 : Utf8::Decode(s, LastStart(s)).code; }

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Letters beyond ASCII are taken as letters: names are written in many scripts.
bool IsNameLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0x80 && c != kReplacement); }
char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
bool Has(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// The character as it enters the text, or 0 when the content type refuses it here.
char32_t Validate(InputField::ContentType type, std::string_view before, char32_t c) {
    using Type = InputField::ContentType;
    // 0 doubles as the refusal mark, so a NUL character could not be accepted in any case.
    if (c < 0x20 || c == 0x7F) return 0;
    switch (type) {
        case Type::Standard:
        case Type::Password:
            return c;
        case Type::IntegerNumber:
            return IsDigit(c) || (c == '-' && before.empty()) ? c : 0;
        case Type::Pin:
            return IsDigit(c) ? c : 0;
        case Type::DecimalNumber:
            return IsDigit(c) || (c == '-' && before.empty()) || (c == '.' && !Has(before, '.')) ? c : 0;
        case Type::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
        case Type::Name: {
            // The previous character decides the case: "o'neil mARY" becomes "O'neil Mary". A
            // letter after the apostrophe stays as typed, and the apostrophe is allowed once in
            // the whole text, not once per word.
            char32_t last = LastCode(before);
            bool afterLetter = last != 0 && last != ' ' && last != '\'';
            if (IsNameLetter(c)) {
                if (last == 0 || last == ' ') return Upper(c);
                return last == '\'' ? c : Lower(c);
            }
            if (c == ' ') return afterLetter ? c : 0;
            if (c == '\'') return afterLetter && !Has(before, '\'') ? c : 0;
            return 0;
        }
        case Type::EmailAddress: {
            static constexpr std::string_view kSigns = "!#$%&'*+-/=?^_`{|}~";
            if (IsDigit(c) || IsAsciiLetter(c)) return c;
            if (c == '@') return Has(before, '@') ? 0 : c;
            if (c == '.') return LastCode(before) == '.' ? 0 : c;
            // The range check must come before the cast: U+0123 cut to one byte would be 0x23,
            // which is '#', and would pass.
            return c < 0x80 && Has(kSigns, static_cast<char>(c)) ? c : 0;
        }
    }
    return 0;
}

}  // namespace

bool InputField::Append(std::string& text, char32_t c) const {
    char32_t accepted = Validate(_contentType, text, c);
    if (accepted == 0) return false;
    // Code points above 0xFFFF take a surrogate pair in UTF-16. With a limit of 5 and 4 units
    // stored, a letter still fits but an emoji is refused.
    std::size_t units = accepted > 0xFFFF ? 2 : 1;
    if (_characterLimit > 0 && Utf8::Utf16Length(text) + units > static_cast<std::size_t>(_characterLimit))
        return false;
    Utf8::Append(text, accepted);
    return true;
}

void InputField::Set(std::string_view text, bool notify) {
    std::string filtered;
    // A refused character is skipped and the rest still tried: "12a3" in an integer field gives
    // "123".
    ForEachCodePoint(text, [&](char32_t c, std::size_t) { Append(filtered, c); });
    _selectAll = false;
    // Compared after filtering, so input that filters down to the current text raises nothing,
    // though the selection is already dropped.
    if (filtered == _text) return;
    _text = std::move(filtered);
    Changed(notify);
}

void InputField::SetContentType(ContentType type) {
    // Text already held is not filtered again; the label is refreshed because masking may have
    // changed.
    _contentType = type;
    Changed(false);
}

void InputField::TypeCharacters(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    ForEachCodePoint(utf8, [&](char32_t c, std::size_t) {
        // Works on a copy, so a refused character leaves both text and selection as they were.
        // With all selected, the character is judged against an empty text: '-' can replace a
        // selected "12" in a number field.
        std::string next = _selectAll ? std::string() : _text;
        if (!Append(next, c)) return;
        _selectAll = false;
        _text = std::move(next);
        Changed(true);
    });
}

void InputField::Backspace() {
    if (!_focused || !IsInteractable() || _text.empty()) return;
    if (_selectAll) {
        _text.clear();
        _selectAll = false;
    } else {
        // Cuts from the first byte of the last code point, so a multi-byte character goes whole.
        _text.erase(LastStart(_text));
    }
    Changed(true);
}

void InputField::ActivateInputField() {
    // A second click during an edit stops here and does not select the text again.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _selectAll = !_text.empty();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // The flags are cleared before the event, so a listener that ends the edit again does not
    // raise onEndEdit twice.
    _focused = false;
    _selectAll = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    // Hidden with its window, the edit ends; going with its scene, nobody is left to hear of it.
    if (IsPendingDestroy() || GetGameObject().IsPendingDestroy()) {
        _focused = false;
    } else {
        DeactivateInputField();
    }
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* text) {
    _textComponent.Reset(text);
    Changed(false);
}

void InputField::SetPlaceholder(GameObject* placeholder) {
    _placeholder.Reset(placeholder);
    Changed(false);
}

std::string InputField::DisplayText() const {
    if (!IsMasked()) return _text;
    std::string masked;
    // One star per code point, not per byte: "é1" shows two.
    ForEachCodePoint(_text, [&](char32_t, std::size_t) { masked += '*'; });
    return masked;
}

void InputField::Changed(bool notify) {
    if (Text* label = _textComponent.Get()) label->SetText(DisplayText());
    if (GameObject* placeholder = _placeholder.Get()) placeholder->SetActive(_text.empty());
    if (notify) onValueChanged.Invoke(_text);
}

}  // namespace engine::ui
