#pragma once

#include "engine/Color32.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An image as rows of pixels from the top row down, the order image files store them.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

struct DecodeResult {
    bool ok = false;
    DecodedImage image;
    std::string error;  // why the bytes gave no image
};

// PNG and JPEG decoding and encoding. Bytes come from the network and from files, so decoding
// refuses anything it cannot vouch for instead of guessing: an unknown format, a size over
// MaxSize on either side (read from the header before any pixel is decoded), a JPEG cut short
// (no end marker after its image data) and any corrupt stream.
class ImageCodec {
public:
    static constexpr int MaxSize = 8192;

    static DecodeResult Decode(std::span<const std::uint8_t> bytes);

    // Empty output for an empty image. Alpha is kept by PNG and dropped by JPEG.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> topDownPixels);
    // quality 1 to 100 (clamped).
    static std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::span<const Color32> topDownPixels,
                                                int quality);
};

}  // namespace engine
