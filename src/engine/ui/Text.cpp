#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Text::SetText(std::string_view text) {
    _text = std::string(text);
    Rebuild();
}

void Text::SetColor(engine::Color color) {
    Graphic::SetColor(color);
    Rebuild();
}

void Text::Rebuild() {
    _parsed = text::RichText::Parse(_text);
    engine::Color own = GetColor();
    Color32 base = Color32::FromFloats(own.r, own.g, own.b, own.a);
    _meshColors.clear();
    _meshColors.reserve(_parsed.CharacterCount() * 4);
    for (std::size_t i = 0; i < _parsed.CharacterCount(); ++i) {
        const auto& tagged = _parsed.StyleAt(i).color;
        _meshColors.insert(_meshColors.end(), 4, tagged ? *tagged : base);
    }
}

text::TextLayoutSettings Text::LayoutSettings() const {
    text::TextLayoutSettings settings;
    settings.cellWidth = _fontSize * 0.5f;
    settings.lineHeight = _fontSize;
    if (const RectTransform* rect = GetRectTransform()) settings.width = rect->GetRect().width;
    return settings;
}

int Text::FindLink(Vec2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect || _parsed.Links().empty() || !rect->ContainsScreenPoint(screenPoint)) return -1;
    Rect area = rect->GetRect();
    Vec2 local = rect->ScreenToLocalPoint(screenPoint);
    // The layout measures from the label's top-left corner, y downwards.
    Vec2 fromTopLeft{local.x - area.XMin(), area.YMax() - local.y};
    return text::FindIntersectingLink(_parsed, fromTopLeft, LayoutSettings());
}

}  // namespace engine::ui
