#include "engine/image/ImageCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

// The codec library is compiled here, once, with only the formats we accept.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wconversion"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 8192
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

static_assert(sizeof(Color32) == 4, "pixels are handed to the codec as packed RGBA bytes");

enum class Format { Unknown, Png, Jpeg };

Format Sniff(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) {
        return Format::Png;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return Format::Jpeg;
    }
    return Format::Unknown;
}

struct Size {
    long width = 0;
    long height = 0;
};

std::uint32_t Big16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | std::uint32_t{bytes[at + 1]};
}

std::uint32_t Big32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (Big16(bytes, at) << 16) | Big16(bytes, at + 2);
}

// Reads the size from the header chunk and walks the chunks up to the end chunk: the decoder
// stops there without reading its checksum, so only this way does a file cut anywhere count as
// cut. Returns why the file is refused, empty when it is whole.
std::string CheckPng(std::span<const std::uint8_t> bytes, Size& size) {
    // Signature, then the header chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        return "unreadable PNG header";
    }
    size = {static_cast<long>(Big32(bytes, 16)), static_cast<long>(Big32(bytes, 20))};
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::size_t next = at + 12 + Big32(bytes, at);  // length, type, data, checksum
        if (next > bytes.size()) {
            break;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            return {};
        }
        at = next;
    }
    return "truncated PNG image";
}

// The decoder trusts a Huffman table's code counts and writes past its tables when they add up
// to more than 256 codes.
bool HuffmanTablesValid(std::span<const std::uint8_t> segment) {
    std::size_t at = 0;
    while (at < segment.size()) {
        if (at + 17 > segment.size()) {
            return false;
        }
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) {
            codes += segment[at + i];
        }
        at += 17;
        if (codes > 256 || at + codes > segment.size()) {
            return false;
        }
        at += codes;
    }
    return true;
}

bool IsRestart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Walks every marker segment, skipping the entropy-coded data after each start of scan: reads
// the frame size, checks the Huffman tables and requires the end-of-image marker (the decoder
// pads a stream cut short with grey instead of failing). Returns why the file is refused,
// empty when it is sound.
std::string CheckJpeg(std::span<const std::uint8_t> bytes, Size& size) {
    bool frame = false;
    bool scan = false;
    std::size_t at = 2;
    while (true) {
        if (at + 2 > bytes.size()) {
            return "truncated JPEG image";
        }
        if (bytes[at] != 0xFF) {
            return "corrupt JPEG image: bad marker";
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (marker == 0xD9) {
            return scan ? std::string{} : "corrupt JPEG image: no image data";
        }
        if (marker == 0x01 || IsRestart(marker)) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size()) {
            return "truncated JPEG image";
        }
        const std::size_t length = Big16(bytes, at + 2);
        if (length < 2) {
            return "corrupt JPEG image: bad segment length";
        }
        if (at + 2 + length > bytes.size()) {
            return "truncated JPEG image";
        }
        const auto segment = bytes.subspan(at + 4, length - 2);
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isFrame && !frame) {
            if (segment.size() < 6) {
                return "corrupt JPEG image: bad frame header";
            }
            size = {static_cast<long>(Big16(segment, 3)), static_cast<long>(Big16(segment, 1))};
            frame = true;
        }
        if (marker == 0xC4 && !HuffmanTablesValid(segment)) {
            return "corrupt JPEG image: bad Huffman table";
        }
        at += 2 + length;
        if (marker == 0xDA) {
            if (!frame) {
                return "corrupt JPEG image: scan before frame header";
            }
            scan = true;
            // In entropy-coded data a 0xFF is followed by a stuffed 0x00 or a restart marker.
            while (at + 1 < bytes.size() &&
                   !(bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !IsRestart(bytes[at + 1]))) {
                ++at;
            }
        }
    }
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

bool ValidForEncoding(int width, int height, std::span<const Color32> pixels) {
    return width > 0 && height > 0 && width <= ImageCodec::MaxSize && height <= ImageCodec::MaxSize &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

DecodeResult ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    DecodeResult result;
    if (bytes.empty()) {
        result.error = "no image data";
        return result;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        result.error = "image data too large";
        return result;
    }
    const Format format = Sniff(bytes);
    if (format == Format::Unknown) {
        result.error = "not a PNG or JPEG image";
        return result;
    }
    // Refuse what the decoder would mishandle, before it allocates anything.
    Size size;
    result.error = format == Format::Png ? CheckPng(bytes, size) : CheckJpeg(bytes, size);
    if (!result.error.empty()) {
        return result;
    }
    if (size.width <= 0 || size.height <= 0 || size.width > MaxSize || size.height > MaxSize) {
        result.error = "image size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                       " is empty or too large (limit " + std::to_string(MaxSize) + "x" + std::to_string(MaxSize) + ")";
        return result;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        result.error = std::string("corrupt image: ") + stbi_failure_reason();
        return result;
    }
    result.ok = true;
    result.image.width = width;
    result.image.height = height;
    result.image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::memcpy(result.image.pixels.data(), pixels.get(), result.image.pixels.size() * sizeof(Color32));
    return result;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> topDownPixels) {
    std::vector<std::uint8_t> out;
    if (!ValidForEncoding(width, height, topDownPixels)) {
        return out;
    }
    if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, topDownPixels.data(), width * 4)) {
        out.clear();
    }
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(int width, int height, std::span<const Color32> topDownPixels,
                                                 int quality) {
    std::vector<std::uint8_t> out;
    if (!ValidForEncoding(width, height, topDownPixels)) {
        return out;
    }
    if (!stbi_write_jpg_to_func(AppendBytes, &out, width, height, 4, topDownPixels.data(),
                                std::clamp(quality, 1, 100))) {
        out.clear();
    }
    return out;
}

}  // namespace engine
