#pragma once

#include <array>
#include <filesystem>
#include <string>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct FT_FaceRec_* FT_Face;

namespace engine::render {

// The four faces of the screen's monospaced font (regular, bold, oblique, bold oblique), loaded
// with FreeType from a folder. Labels lay characters out in fixed cells half the font size wide,
// so a monospaced face squeezed to that width puts every glyph exactly in its cell, where the
// interface's hit tests look for it.
//
// A face that is missing falls back to the regular one; without the regular one there is no
// text (Error says why) and the rest of the screen still draws.
class FontSet {
public:
    enum Style { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

    explicit FontSet(const std::filesystem::path& folder);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    bool Loaded() const { return _faces[kRegular] != nullptr; }
    const std::string& Error() const { return _error; }

    static Style StyleOf(bool bold, bool italic) {
        return static_cast<Style>((bold ? kBold : 0) | (italic ? kItalic : 0));
    }
    // Null when no font loaded.
    cairo_font_face_t* Face(Style style) const { return _faces[style]; }
    // The glyph of a character in that face; 0 (the face's missing-glyph box) when it has none.
    unsigned Glyph(Style style, char32_t code) const;
    // Horizontal scale that makes the face's advance half its size (a cell).
    double CellScale() const { return _cellScale; }
    // Ascender and cap height as fractions of the size.
    double CapHeight() const { return _capHeight; }

private:
    std::array<cairo_font_face_t*, 4> _faces{};
    std::array<FT_Face, 4> _ftFaces{};
    double _cellScale = 1.0;
    double _capHeight = 0.73;
    std::string _error;
};

}  // namespace engine::render
