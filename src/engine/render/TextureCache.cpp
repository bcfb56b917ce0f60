/*
 * Converts engine textures to cairo surfaces and keeps each with a pattern in a map keyed by the
 * texture's address. Pattern finds or adds the entry, has Fill convert it when the stored state no
 * longer matches, and returns a pattern that the entry still owns. Entries of destroyed textures
 * stay until Sweep or the destructor releases them.
 */
#include "engine/render/TextureCache.h"

#include <cairo.h>

namespace engine::render {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : _entries) Release(entry);
}

// Clearing the pointers makes a repeated call harmless.
void TextureCache::Release(Entry& entry) {
    if (entry.pattern) cairo_pattern_destroy(entry.pattern);
    if (entry.surface) cairo_surface_destroy(entry.surface);
    entry.pattern = nullptr;
    entry.surface = nullptr;
}

// Size and version are stored before the checks, so a failed conversion leaves a null pattern and
// is not retried until the texture changes.
bool TextureCache::Fill(Entry& entry, const Texture& texture) {
    Release(entry);
    entry.width = texture.Width();
    entry.height = texture.Height();
    entry.version = texture.Version();
    if (texture.Empty() || entry.width < 1 || entry.height < 1) return false;
    entry.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    // Cairo reports failure through an error surface rather than null, so the status must be
    // tested.
    if (cairo_surface_status(entry.surface) != CAIRO_STATUS_SUCCESS) {
        Release(entry);
        return false;
    }
    cairo_surface_flush(entry.surface);
    unsigned char* data = cairo_image_surface_get_data(entry.surface);
    const int stride = cairo_image_surface_get_stride(entry.surface);
    const auto& pixels = texture.Pixels();
    // Textures keep the bottom row first; cairo wants the top row first, premultiplied.
    for (int y = 0; y < entry.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y);
        const Color32* source = pixels.data() + static_cast<std::size_t>(entry.height - 1 - y) * entry.width;
        for (int x = 0; x < entry.width; ++x) {
            const Color32 c = source[x];
            const std::uint32_t a = c.a;
            // Adding 127 rounds to nearest: red 200 at alpha 128 gives 25727 / 255 = 100.
            const std::uint32_t r = (c.r * a + 127) / 255;
            const std::uint32_t g = (c.g * a + 127) / 255;
            const std::uint32_t b = (c.b * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told that its pixels were written directly.
    cairo_surface_mark_dirty(entry.surface);
    entry.pattern = cairo_pattern_create_for_surface(entry.surface);
    cairo_pattern_set_filter(entry.pattern, CAIRO_FILTER_BILINEAR);
    // Padding repeats the edge pixels, so filtering does not blend the border with transparency.
    cairo_pattern_set_extend(entry.pattern, CAIRO_EXTEND_PAD);
    return true;
}

cairo_pattern_t* TextureCache::Pattern(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->Empty()) return nullptr;
    auto [it, added] = _entries.try_emplace(texture.get());
    Entry& entry = it->second;
    // The address alone is not enough, since a new texture can be allocated where a destroyed one
    // was; the weak pointer tells them apart.
    const bool same = !added && !entry.texture.expired() && entry.texture.lock() == texture &&
                      entry.version == texture->Version() && entry.width == texture->Width() &&
                      entry.height == texture->Height();
    if (!same) {
        entry.texture = texture;
        Fill(entry, *texture);
    }
    return entry.pattern;
}

void TextureCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.texture.expired()) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
