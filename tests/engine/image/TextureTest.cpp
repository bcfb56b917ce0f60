/*
 * Checks that pictures survive PNG and JPEG encoding, that damaged or oversized image bytes are
 * refused with a reason, and how a Texture reads, writes and versions its pixels. Pattern serves
 * the exact comparisons, Quadrants the lossy ones. Most of the bad inputs are valid encodings that
 * a helper has cut or patched, so that decoding gets beyond the first bytes before it fails. A
 * Texture counts its rows from the bottom, while ImageCodec works from the top row down.
 */
#include "engine/Device.h"
#include "engine/image/ImageCodec.h"
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using engine::Color32;
using engine::ImageCodec;
using engine::Texture;
using engine::TextureWrap;

namespace {

// A small picture with a different colour and alpha in every pixel, odd sides so that rows and
// columns cannot be swapped unnoticed.
Texture Pattern() {
    Texture texture(7, 5);
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            // The factors keep every channel within a byte: at x = 6, y = 4 the pixel is {180,
            // 200, 80, 215}.
            texture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(50 * y),
                              static_cast<std::uint8_t>(200 - 20 * x), static_cast<std::uint8_t>(255 - 10 * y)});
        }
    }
    return texture;
}

// Four flat quadrants on the encoder's 16-pixel blocks: what JPEG keeps well, so the decoded colours can be checked closely.
Texture Quadrants() {
    const Color32 colours[4] = {{220, 40, 40, 255}, {40, 200, 60, 255}, {30, 60, 210, 255}, {240, 230, 40, 255}};
    Texture texture(32, 32);
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            // The index is 0 at the lower left, 1 at the lower right, 2 at the upper left and 3 at
            // the upper right; x = 20, y = 5 gives 1.
            texture.SetPixel(x, y, colours[(y < 16 ? 0 : 2) + (x < 16 ? 0 : 1)]);
        }
    }
    return texture;
}

// Failed decodes are logged on the current device.
class TextureTest : public testing::Test {
protected:
    TextureTest() { device.MakeCurrent(); }
    engine::Device device;
};

// The largest difference in a colour channel. Alpha is left out because JPEG does not store it;
// the JPEG test checks separately that it comes back as 255.
int Distance(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

TEST_F(TextureTest, PngRoundTripKeepsEveryPixel) {
    const Texture original = Pattern();
    const auto bytes = original.EncodeToPNG();
    std::string error;
    const auto decoded = Texture::Decode(bytes, &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    EXPECT_EQ(decoded->Width(), 7);
    EXPECT_EQ(decoded->Height(), 5);
    // PNG is lossless, so the comparison is exact and includes alpha.
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
}

TEST_F(TextureTest, JpegRoundTripKeepsSizeAndColoursWithinTolerance) {
    const Texture original = Quadrants();
    // One quality on each side of the limit at which the colour resolution changes.
    for (int quality : {50, 95}) {
        SCOPED_TRACE(quality);
        std::string error;
        const auto decoded = Texture::Decode(original.EncodeToJPG(quality), &error);
        ASSERT_TRUE(decoded.has_value()) << error;
        ASSERT_EQ(decoded->Width(), 32);
        ASSERT_EQ(decoded->Height(), 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // Colour is stored at half resolution below quality 91: the pixels next to a
                // colour edge blend, the rest keep their colour.
                const bool nearEdge = std::abs(x - 15.5) < 3 || std::abs(y - 15.5) < 3;
                if (quality > 90 || !nearEdge) {
                    EXPECT_LE(Distance(decoded->GetPixel(x, y), original.GetPixel(x, y)), 12) << x << "," << y;
                }
                EXPECT_EQ(decoded->GetPixel(x, y).a, 255);
            }
        }
    }
    // The quality reaches the encoder: lower quality, fewer bytes.
    EXPECT_LT(Pattern().EncodeToJPG(50).size(), Pattern().EncodeToJPG(100).size());
}

TEST_F(TextureTest, PixelZeroIsTheLowerLeftOfTheFile) {
    // Top row of the file red, the rest blue.
    std::vector<Color32> topDown(4 * 3, Color32{0, 0, 255, 255});
    for (int x = 0; x < 4; ++x) {
        topDown[static_cast<std::size_t>(x)] = {255, 0, 0, 255};
    }
    // The codec takes the first four entries as the top row of the file.
    const auto texture = Texture::Decode(ImageCodec::EncodePng(4, 3, topDown));
    ASSERT_TRUE(texture.has_value());
    // The height is 3, so the top row of the file is y = 2.
    EXPECT_EQ(texture->GetPixel(0, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    // And it is written back the same way up.
    const auto again = ImageCodec::Decode(texture->EncodeToPNG());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.image.pixels, topDown);
}

// Takes the bytes by value, so the caller's image stays whole. keep must not exceed the size, or
// resize would append zeros instead of cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// A PNG whose header claims the given size; the pixel data need not follow.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    // A PNG starts with 8 signature bytes, then the length and type of the header chunk with 4
    // bytes each. The width is therefore at offset 16 and the height at 20, both with the high
    // byte first: 100000 becomes 00 01 86 A0. The checksum of the chunk is not updated.
    std::vector<std::uint8_t> bytes = Pattern().EncodeToPNG();
    for (int i = 0; i < 4; ++i) {
        bytes[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

// A JPEG whose first Huffman table claims 512 codes: the decoder would write past its tables.
std::vector<std::uint8_t> JpegWithOversizedHuffmanTable(std::vector<std::uint8_t> bytes) {
    // Starts after the two-byte start marker and looks for FF C4, which opens a Huffman table
    // segment. Two length bytes and one byte for the table's class and number follow, so the 16
    // code counts begin at i + 5. Setting each to 32 claims 16 * 32 = 512 codes, while a table can
    // hold at most 256. Without such a marker the bytes come back unchanged.
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC4) {
            for (std::size_t k = 0; k < 16; ++k) {
                bytes[i + 5 + k] = 32;
            }
            break;
        }
    }
    return bytes;
}

TEST_F(TextureTest, BadBytesGiveNoTextureAndAReason) {
    const auto png = Pattern().EncodeToPNG();
    const auto jpeg = Quadrants().EncodeToJPG(50);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<std::uint8_t> noise(4096);
    for (auto& b : noise) {
        b = static_cast<std::uint8_t>(random());
    }
    // 33 bytes are the signature (8) and the complete header chunk (4 + 4 + 13 + 4), so the noise
    // starts where the next chunk should.
    std::vector<std::uint8_t> pngHeadNoise(png.begin(), png.begin() + 33);
    pngHeadNoise.insert(pngHeadNoise.end(), noise.begin(), noise.end());
    std::vector<std::uint8_t> jpegHeadNoise(jpeg.begin(), jpeg.begin() + 200);
    jpegHeadNoise.insert(jpegHeadNoise.end(), noise.begin(), noise.end());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The rows without the last checksum and without the end marker lack only the closing bytes,
    // and even they must be refused instead of giving a picture.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"random", noise},
        {"text", {'<', 'h', 't', 'm', 'l', '>'}},
        {"png signature only", Cut(png, 8)},
        {"png cut in its header", Cut(png, 20)},
        {"png cut in its data", Cut(png, png.size() / 2)},
        {"png without its last checksum", Cut(png, png.size() - 4)},
        {"png header then noise", pngHeadNoise},
        {"png claiming 100000 x 100000", PngClaiming(100000, 100000)},
        {"png claiming 9000 x 10", PngClaiming(9000, 10)},
        {"png claiming 0 x 5", PngClaiming(0, 5)},
        {"jpeg markers only", Cut(jpeg, 4)},
        {"jpeg cut in its header", Cut(jpeg, 100)},
        {"jpeg cut in its data", Cut(jpeg, jpeg.size() / 2)},
        {"jpeg without its end marker", Cut(jpeg, jpeg.size() - 2)},
        {"jpeg header then noise", jpegHeadNoise},
        {"jpeg with an oversized Huffman table", JpegWithOversizedHuffmanTable(jpeg)},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a reason left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Texture::Decode(c.bytes, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    Texture::Decode(PngClaiming(100000, 100000), &error);
    // The patched header also has a wrong checksum, so the size in the message shows that the size
    // itself was the reason.
    EXPECT_NE(error.find("100000x100000"), std::string::npos) << error;
    Texture::Decode(JpegWithOversizedHuffmanTable(jpeg), &error);
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
}

TEST_F(TextureTest, EveryCutOfAnImageIsRefused) {
    for (const auto& bytes : {Pattern().EncodeToPNG(), Quadrants().EncodeToJPG(50)}) {
        // Runs from no bytes at all to one byte short of the whole image. ASSERT stops at the
        // first accepted cut, so one fault does not produce a message for each length.
        for (std::size_t keep = 0; keep < bytes.size(); ++keep) {
            ASSERT_FALSE(ImageCodec::Decode(Cut(bytes, keep)).ok) << keep << " of " << bytes.size();
        }
    }
}

TEST_F(TextureTest, LoadImageThatFailsKeepsTheTexture) {
    // The fourth argument fills every pixel, so any pixel can show whether the failed load touched
    // the texture.
    Texture texture(2, 2, {1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(texture.LoadImage(std::vector<std::uint8_t>{1, 2, 3}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{1, 2, 3, 4}));

    // A good image replaces size and pixels, as a 2 x 2 placeholder grows to the picture.
    EXPECT_TRUE(texture.LoadImage(Pattern().EncodeToPNG(), &error));
    EXPECT_EQ(texture.Width(), 7);
    EXPECT_EQ(texture.Pixels(), Pattern().Pixels());
}

TEST_F(TextureTest, ReadsOutsideWrapAndWritesOutsideAreIgnored) {
    Texture texture = Pattern();
    // The default mode repeats the picture: with 7 columns and 5 rows, x = -1 is column 6, and (7,
    // 5) is (0, 0).
    EXPECT_EQ(texture.GetPixel(-1, 0), texture.GetPixel(6, 0));
    EXPECT_EQ(texture.GetPixel(7, 5), texture.GetPixel(0, 0));
    texture.wrapMode = TextureWrap::Clamp;
    // Clamping moves each coordinate to the nearest valid one: -3 to 0, and 9 to the last row, 4.
    EXPECT_EQ(texture.GetPixel(-3, 9), texture.GetPixel(0, 4));

    const auto before = texture.Pixels();
    // Clamp is still set, yet writes do not follow it: x = 7 must not land in column 6.
    texture.SetPixel(7, 0, {9, 9, 9, 9});
    texture.SetPixel(0, -1, {9, 9, 9, 9});
    EXPECT_EQ(texture.Pixels(), before);

    // A texture without pixels can still be used: it reads as transparent black and encodes to no
    // bytes.
    EXPECT_EQ(Texture().GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(Texture().EncodeToPNG().empty());
    EXPECT_TRUE(Texture(0, 10).Empty());
    // A side that is too large is cut down to the limit here, while Decode refuses such an image.
    EXPECT_EQ(Texture(100000, 1).Width(), ImageCodec::MaxSize);
}

TEST_F(TextureTest, EveryChangeOfThePixelsGivesANewVersionAndNothingElseDoes) {
    Texture texture = Pattern();
    // Versions are compared only for being equal or different; nothing here relies on their order.
    const std::uint64_t first = texture.Version();
    EXPECT_EQ(texture.Version(), first) << "reading changes nothing";
    EXPECT_NE(Texture(7, 5).Version(), first) << "another texture has another version";
    Texture copy = texture;
    EXPECT_EQ(copy.Version(), first) << "a copy has the same pixels";

    texture.SetPixel(7, 0, {9, 9, 9, 9});
    texture.wrapMode = TextureWrap::Clamp;
    EXPECT_EQ(texture.Version(), first) << "a write outside and the wrap mode leave the pixels";
    EXPECT_FALSE(texture.LoadImage(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(texture.Version(), first) << "a failed load leaves the pixels";

    texture.SetPixel(3, 2, {9, 9, 9, 9});
    const std::uint64_t drawn = texture.Version();
    EXPECT_NE(drawn, first);
    EXPECT_EQ(copy.Version(), first) << "the copy keeps its own pixels";
    // This repeats the colour the pixel already has. The next write changes another pixel, so the
    // check holds whether or not a repeated colour counts as a change.
    texture.SetPixel(3, 2, {9, 9, 9, 9});
    texture.SetPixel(4, 2, {9, 9, 9, 9});
    EXPECT_NE(texture.Version(), drawn) << "each change after a look is a new one";

    const std::uint64_t beforeLoad = texture.Version();
    ASSERT_TRUE(texture.LoadImage(Pattern().EncodeToPNG()));
    EXPECT_NE(texture.Version(), beforeLoad);
    const std::uint64_t loaded = texture.Version();
    texture = copy;
    EXPECT_EQ(texture.Version(), first) << "assigned pixels carry their version";
    // The loaded picture and the copy both hold the pixels of Pattern, yet their versions differ:
    // equal content does not mean an equal version.
    EXPECT_NE(texture.Version(), loaded);
}

}  // namespace
