#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Renderer.h"

namespace engine {

// A text label placed in the world (it turns and scales with its object), as data.
class TextMesh : public Renderer {
public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size < 0 ? 0 : size; }
    // World units per point of font size.
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float size) { _characterSize = size > 0.0f ? size : _characterSize; }
    Anchor GetAnchor() const { return _anchor; }
    void SetAnchor(Anchor anchor) { _anchor = anchor; }

private:
    std::string _text;
    Color _color = Color::White();
    int _fontSize = 0;
    float _characterSize = 1.0f;
    Anchor _anchor = Anchor::UpperLeft;
};

}  // namespace engine
