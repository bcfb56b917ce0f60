#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/image/Texture.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace engine::render {

// Cairo copies of the textures the screen shows, made the first time one is drawn and kept while
// the texture lives, so a frame converts no pixels. A texture whose pixels changed since (drawn
// into, a picture loaded into it, another texture assigned to it) is converted again.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A pattern over the whole texture in top-down pixels; null for an empty texture.
    cairo_pattern_t* Pattern(const std::shared_ptr<Texture>& texture);
    // Drops the copies of textures that have gone.
    void Sweep();
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;
    };
    static void Release(Entry& entry);
    static bool Fill(Entry& entry, const Texture& texture);

    std::unordered_map<const Texture*, Entry> _entries;
};

}  // namespace engine::render
