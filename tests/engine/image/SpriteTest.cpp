/*
 * Checks when a Sprite can be made from a texture and what it then holds, and that refused sprites
 * and undecodable image bytes leave a message in the log of the fixture's device.
 */
#include "engine/Device.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using engine::Sprite;
using engine::SpriteRect;
using engine::Texture;

namespace {

// Refusals are logged on the current device.
class SpriteTest : public testing::Test {
protected:
    SpriteTest() { device.MakeCurrent(); }
    engine::Device device;
};

TEST_F(SpriteTest, FromTextureCoversItWithTheCentreAsPivot) {
    auto texture = std::make_shared<Texture>(128, 64);
    const auto sprite = Sprite::FromTexture(texture, "avatar");
    ASSERT_TRUE(sprite);
    // Compares pointers: the sprite refers to the very texture it was given.
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->Rect(), (SpriteRect{0.0f, 0.0f, 128.0f, 64.0f}));
    EXPECT_EQ(sprite->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->Name(), "avatar");
}

TEST_F(SpriteTest, ARectangleOutsideTheTextureGivesNoSprite) {
    auto texture = std::make_shared<Texture>(16, 16);
    // 8 + 8 = 16 just reaches the edge and is allowed; the first refused row below reaches 17.
    EXPECT_TRUE(Sprite::Create(texture, {8.0f, 8.0f, 8.0f, 8.0f}, {0.0f, 0.0f}));
    // The other rows have a negative origin, a negative width and a NaN width. Comparisons with
    // NaN are false, so a check that only looks for values that are too large would let it
    // through.
    for (const SpriteRect& rect : std::vector<SpriteRect>{
             {8.0f, 8.0f, 9.0f, 8.0f}, {-1.0f, 0.0f, 4.0f, 4.0f}, {0.0f, 0.0f, -4.0f, 4.0f}, {0.0f, 0.0f, NAN, 4.0f}}) {
        EXPECT_FALSE(Sprite::Create(texture, rect, {0.5f, 0.5f}, "flag")) << rect.x << " " << rect.width;
    }
    EXPECT_FALSE(Sprite::FromTexture(nullptr, "missing"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Could not create sprite flag"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Could not create sprite missing: no texture"));
}

TEST_F(SpriteTest, ImageBytesThatDoNotDecodeAreLogged) {
    Texture texture(2, 2);
    texture.name = "opponent";
    // Only half of the eight-byte PNG signature.
    EXPECT_FALSE(texture.LoadImage(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    // The text ends at the colon, so the reason that follows may change freely.
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "Image not loaded into opponent: "));
}

}  // namespace
