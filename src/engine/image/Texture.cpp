/*
 * Holds pixels bottom row first and converts at the edges: LoadImage flips what ImageCodec
 * decodes, and the encoders flip back through TopDown. Edits only mark the texture as changed;
 * Version turns that mark into a new number when asked.
 */
#include "engine/image/Texture.h"

#include "engine/Device.h"
#include "engine/image/ImageCodec.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Needs a size of at least 1: clamp would get a reversed range and the remainder would divide by
// zero. GetPixel returns early on an empty texture for this reason.
int Wrap(int value, int size, TextureWrap mode) {
    if (mode == TextureWrap::Clamp) {
        return std::clamp(value, 0, size - 1);
    }
    // The remainder keeps the sign of the value: for size 4, -1 gives -1 and becomes 3, the last
    // pixel.
    const int m = value % size;
    return m < 0 ? m + size : m;
}

// Files store the top row first; we keep the bottom row first. The same swap goes both ways.
std::vector<Color32> FlipRows(const std::vector<Color32>& pixels, int width, int height) {
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<Color32> flipped(pixels.size());
    for (std::size_t row = 0; row < h; ++row) {
        // With three rows, row 0 lands in row 2 and row 1 stays in place.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * w), w,
                    flipped.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * w));
    }
    return flipped;
}

}  // namespace

std::uint64_t Texture::NextVersion() {
    // Shared by every device's thread.
    static std::atomic<std::uint64_t> last{0};
    // The atomic increment gives each caller a different number, starting at 1.
    return ++last;
}

Texture::Texture(int width, int height, Color32 fill)
    : _width(std::clamp(width, 0, ImageCodec::MaxSize)), _height(std::clamp(height, 0, ImageCodec::MaxSize)) {
    // One zero side empties both, so 0x5 becomes 0x0 and the sizes agree with the empty pixel
    // list.
    if (_width == 0 || _height == 0) {
        _width = 0;
        _height = 0;
    }
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill);
}

Color32 Texture::GetPixel(int x, int y) const {
    if (_pixels.empty()) {
        return {0, 0, 0, 0};
    }
    x = Wrap(x, _width, wrapMode);
    y = Wrap(y, _height, wrapMode);
    return _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)] = color;
    _changed = true;
}

std::uint64_t Texture::Version() const {
    // Many writes between two calls cost one new number; without a write the same number comes
    // back.
    if (_changed) {
        _version = NextVersion();
        _changed = false;
    }
    return _version;
}

std::optional<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    Texture texture;
    if (!texture.LoadImage(bytes, error)) {
        return std::nullopt;
    }
    return texture;
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, std::string* error) {
    DecodeResult decoded = ImageCodec::Decode(bytes);
    if (!decoded.ok) {
        // Logged before the text is moved into the caller's string below.
        if (Device* device = Device::CurrentOrNull()) {
            device->Log().Warning("Image not loaded" + (name.empty() ? std::string{} : " into " + name) + ": " +
                                  decoded.error);
        }
        if (error) {
            *error = std::move(decoded.error);
        }
        return false;
    }
    // Reached only after a successful decode, so a failure leaves size, pixels and version
    // untouched.
    std::vector<Color32> pixels = FlipRows(decoded.image.pixels, decoded.image.width, decoded.image.height);
    _width = decoded.image.width;
    _height = decoded.image.height;
    _pixels = std::move(pixels);
    _changed = true;
    return true;
}

std::vector<Color32> Texture::TopDown() const { return FlipRows(_pixels, _width, _height); }

// An empty texture yields no bytes, because the codec refuses a zero width or height.
std::vector<std::uint8_t> Texture::EncodeToPNG() const { return ImageCodec::EncodePng(_width, _height, TopDown()); }

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
    return ImageCodec::EncodeJpeg(_width, _height, TopDown(), quality);
}

}  // namespace engine
