#pragma once

#include "engine/Color32.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// How GetPixel reads outside the texture.
enum class TextureWrap { Repeat, Clamp };

// An RGBA8 picture in memory. Pixel (0, 0) is the lower left corner, as texture lookups by
// fractions (u, v) from the lower left expect.
class Texture {
public:
    Texture() = default;
    // Sizes are clamped to 0..ImageCodec::MaxSize.
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _pixels.empty(); }

    // Outside the texture the coordinates repeat or clamp by the wrap mode; an empty texture
    // reads transparent black.
    Color32 GetPixel(int x, int y) const;
    // Outside the texture nothing changes.
    void SetPixel(int x, int y, Color32 color);
    // Row by row from the bottom row up.
    const std::vector<Color32>& Pixels() const { return _pixels; }
    // Names the pixels: every change gives a number no texture had before, and a copy keeps its
    // source's. Whoever keeps a converted copy compares it to see an edit made in place.
    std::uint64_t Version() const;

    TextureWrap wrapMode = TextureWrap::Repeat;
    std::string name;

    // A texture from PNG or JPEG bytes; none when they do not decode, with the reason in *error
    // and in the current device's log.
    static std::optional<Texture> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Replaces size and pixels with the decoded image. Bytes that do not decode leave the texture
    // as it was, return false and give the reason in *error and in the current device's log.
    bool LoadImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    std::vector<std::uint8_t> EncodeToPNG() const;
    // quality 1 to 100.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

private:
    std::vector<Color32> TopDown() const;
    static std::uint64_t NextVersion();

    // Taken when first asked for after a change, so that a pixel write stays cheap.
    mutable std::uint64_t _version = NextVersion();
    mutable bool _changed = false;
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

}  // namespace engine
