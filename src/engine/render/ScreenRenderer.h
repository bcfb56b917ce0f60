#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/image/Texture.h"

namespace engine {
class Device;
}

namespace engine::render {

struct RenderOptions {
    // Where the screen's font files are (see FontSet).
    std::filesystem::path fontFolder = "/usr/share/fonts/truetype/dejavu";
    // What shows where neither the world nor a canvas draws.
    Color background{0.06f, 0.06f, 0.08f, 1.0f};
};

// Draws one device's screen into a picture at the screen's size: the world through the main
// camera (sprites, lines and world labels by sorting order), then every active root canvas by
// sorting order, each widget in its rectangle, children over their parents.
//
// It only reads the scene: no widget, transform or event changes while it draws, so drawing or not
// drawing a frame never changes what a game does. Once warmed up a frame allocates nothing but
// what cairo keeps in its own caches: the picture, the textures' copies and the label layouts are
// kept between frames.
class ScreenRenderer {
public:
    explicit ScreenRenderer(RenderOptions options = {});
    ~ScreenRenderer();
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    void Draw(Device& device);

    int Width() const;
    int Height() const;
    // The picture as cairo keeps it: 32-bit premultiplied ARGB words, top row first.
    const std::uint8_t* Data() const;
    int Stride() const;
    // The pixel at x from the left and y from the bottom (screen points), straight alpha;
    // transparent black outside the picture.
    Color32 PixelAt(int x, int y) const;
    // The picture as a texture (bottom row first).
    Texture ToTexture() const;
    // Writes the picture as PNG; false with the reason in *error when it cannot.
    bool WritePng(const std::filesystem::path& file, std::string* error = nullptr) const;

    // Empty when the font loaded; else why labels are not drawn.
    const std::string& FontError() const;
    // Texture copies kept (for tests of the cache).
    std::size_t CachedTextures() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace engine::render
