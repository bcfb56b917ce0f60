#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color32.h"
#include "engine/Vec2.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// A label. The text is kept as set, rich-text tags included; VisibleText is what the player
// reads. Characters are laid out in fixed cells (half the font size wide, the font size high),
// which is what link hit tests measure.
//
// Each visible character has four vertex colours (its run's tag colour or the label's colour),
// rebuilt when the text or the colour changes; code that recolours characters (a hovered link)
// writes MeshColors and then calls UpdateVertexData, as it would push a mesh to the display.
class Text : public Graphic {
public:
    static constexpr float kDefaultFontSize = 36.0f;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    // The text without its tags.
    const std::string& VisibleText() const { return _parsed.VisibleText(); }
    const text::RichText& Parsed() const { return _parsed; }
    const std::vector<text::RichTextLink>& Links() const { return _parsed.Links(); }

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    void SetColor(engine::Color color) override;

    text::TextLayoutSettings LayoutSettings() const;
    // The link (index into Links()) under a screen point, -1 for none or outside the label.
    int FindLink(Vec2 screenPoint) const;

    // Four per visible character, in character order.
    std::vector<Color32>& MeshColors() { return _meshColors; }
    const std::vector<Color32>& MeshColors() const { return _meshColors; }
    void UpdateVertexData() { ++_vertexUpdates; }
    int VertexDataUpdates() const { return _vertexUpdates; }

private:
    void Rebuild();

    std::string _text;
    text::RichText _parsed;
    float _fontSize = kDefaultFontSize;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    std::vector<Color32> _meshColors;
    int _vertexUpdates = 0;
};

}  // namespace engine::ui
