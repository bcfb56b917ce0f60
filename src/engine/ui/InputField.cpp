#include "engine/ui/InputField.h"

#include <cstdint>

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t code;
    std::size_t length;
};

// One code point; a byte that starts no valid sequence reads as U+FFFD of length 1.
Decoded DecodeAt(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    std::uint8_t lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return {kReplacement, 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {kReplacement, 1};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kReplacement, 1};
    return {code, length};
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <class F>
void ForEachCodePoint(std::string_view s, F&& visit) {
    for (std::size_t i = 0; i < s.size();) {
        Decoded d = DecodeAt(s, i);
        visit(d.code, i);
        i += d.length;
    }
}

std::size_t Utf16Length(std::string_view s) {
    std::size_t units = 0;
    ForEachCodePoint(s, [&](char32_t c, std::size_t) { units += c > 0xFFFF ? 2 : 1; });
    return units;
}

// Byte offset of the last code point; 0 for an empty text.
std::size_t LastStart(std::string_view s) {
    std::size_t last = 0;
    ForEachCodePoint(s, [&](char32_t, std::size_t at) { last = at; });
    return last;
}

char32_t LastCode(std::string_view s) { return s.empty() ? 0 : DecodeAt(s, LastStart(s)).code; }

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
    if (c < 0x20 || c == 0x7F) return 0;
    switch (type) {
        case Type::Standard:
        case Type::Password: return c;
        case Type::IntegerNumber: return IsDigit(c) || (c == '-' && before.empty()) ? c : 0;
        case Type::Pin: return IsDigit(c) ? c : 0;
        case Type::DecimalNumber:
            return IsDigit(c) || (c == '-' && before.empty()) || (c == '.' && !Has(before, '.')) ? c : 0;
        case Type::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
        case Type::Name: {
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
            return c < 0x80 && Has(kSigns, static_cast<char>(c)) ? c : 0;
        }
    }
    return 0;
}

}  // namespace

bool InputField::Append(std::string& text, char32_t c) const {
    char32_t accepted = Validate(_contentType, text, c);
    if (accepted == 0) return false;
    std::size_t units = accepted > 0xFFFF ? 2 : 1;
    if (_characterLimit > 0 && Utf16Length(text) + units > static_cast<std::size_t>(_characterLimit)) return false;
    Encode(accepted, text);
    return true;
}

void InputField::Set(std::string_view text, bool notify) {
    std::string filtered;
    ForEachCodePoint(text, [&](char32_t c, std::size_t) { Append(filtered, c); });
    _selectAll = false;
    if (filtered == _text) return;
    _text = std::move(filtered);
    Changed(notify);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    Changed(false);
}

void InputField::TypeCharacters(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    ForEachCodePoint(utf8, [&](char32_t c, std::size_t) {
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
        _text.erase(LastStart(_text));
    }
    Changed(true);
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _selectAll = !_text.empty();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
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
    ForEachCodePoint(_text, [&](char32_t, std::size_t) { masked += '*'; });
    return masked;
}

void InputField::Changed(bool notify) {
    if (Text* label = _textComponent.Get()) label->SetText(DisplayText());
    if (GameObject* placeholder = _placeholder.Get()) placeholder->SetActive(_text.empty());
    if (notify) onValueChanged.Invoke(_text);
}

}  // namespace engine::ui
