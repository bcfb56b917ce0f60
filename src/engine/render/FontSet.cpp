/*
 * Loads four FreeType faces, wraps each in a cairo face for drawing and keeps the raw face beside
 * it for glyph lookups. The cairo face owns the FreeType one, and the regular face is measured to
 * scale glyphs to the half-size cell. FreeType calls that open or close a face go through one
 * process-wide lock.
 */
#include "engine/render/FontSet.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace engine::render {

namespace {

// Indexed by Style: bold adds 1 and italic adds 2, so the order must match the enum.
constexpr std::array<const char*, 4> kFiles{"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                            "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"};

// One FreeType library for the process: cairo keeps faces in its caches past any one renderer, so
// the library they came from must outlive them all. Made once, never freed.
FT_Library Library() {
    // A failed start is remembered as well: later callers get null without another try.
    static std::once_flag once;
    static FT_Library library = nullptr;
    std::call_once(once, [] {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    });
    return library;
}

std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

// Only the address serves as the key; the content is not read.
const cairo_user_data_key_t kFaceKey{};

// Takes the lock itself, and the mutex is not recursive, so a caller must not hold it.
void DoneFace(void* face) {
    std::lock_guard lock(LibraryMutex());
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

FontSet::FontSet(const std::filesystem::path& folder) {
    FT_Library library = Library();
    if (!library) {
        _error = "FreeType did not start";
        return;
    }
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        const std::string file = (folder / kFiles[i]).string();
        FT_Face face = nullptr;
        {
            std::lock_guard lock(LibraryMutex());
            if (FT_New_Face(library, file.c_str(), 0, &face) != 0) face = nullptr;
        }
        if (!face) {
            if (i == kRegular) {
                _error = "font " + file + " cannot be read";
                return;
            }
            continue;
        }
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // From here cairo closes the FreeType face when it drops its own. If the hook cannot be
        // attached, both have to be released by hand.
        if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            DoneFace(face);
            continue;
        }
        _faces[i] = cairoFace;
        _ftFaces[i] = face;
    }
    // A borrowed face takes a reference of its own, so the destructor can release each slot alike.
    for (std::size_t i = 1; i < _faces.size(); ++i) {
        if (!_faces[i]) {
            _faces[i] = cairo_font_face_reference(_faces[kRegular]);
            _ftFaces[i] = _ftFaces[kRegular];
        }
    }
    FT_Face regular = _ftFaces[kRegular];
    const double em = regular->units_per_EM > 0 ? regular->units_per_EM : 2048.0;
    if (FT_Load_Char(regular, 'M', FT_LOAD_NO_SCALE) == 0 && regular->glyph->advance.x > 0) {
        // An advance of 0.6 em gives 0.5 / 0.6, about 0.83: glyphs are squeezed to 83% of their
        // width.
        _cellScale = 0.5 / (static_cast<double>(regular->glyph->advance.x) / em);
        if (regular->glyph->metrics.height > 0) _capHeight = static_cast<double>(regular->glyph->metrics.height) / em;
    }
}

FontSet::~FontSet() {
    for (cairo_font_face_t* face : _faces) {
        if (face) cairo_font_face_destroy(face);
    }
}

unsigned FontSet::Glyph(Style style, char32_t code) const {
    FT_Face face = _ftFaces[style];
    return face ? FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) : 0u;
}

}  // namespace engine::render
