/*
 * Checks that the local bounds of a SpriteRenderer follow from the sprite's size, pivot and pixels
 * per unit, and that its world bounds add the object's scale, rotation and position.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/image/SpriteRenderer.h"

namespace {

using engine::Vec3;

bool Near(Vec3 a, Vec3 b) { return Vec3::Approximately(a, b, 1e-4f); }

TEST(SpriteRendererTest, BoundsComeFromTheSpriteSize) {
    engine::Device device;
    auto texture = std::make_shared<engine::Texture>(200, 100);
    // 80 x 100 pixels with the pivot at the bottom centre.
    auto sprite = engine::Sprite::Create(texture, {0, 0, 80, 100}, {0.5f, 0.0f}, "candy");
    ASSERT_TRUE(sprite);
    engine::GameObject* tile = device.CreateObject("Tile");
    auto& renderer = tile->AddComponent<engine::SpriteRenderer>();
    // With no sprite set the size is zero.
    EXPECT_EQ(renderer.SpriteBounds().size, Vec3{});
    renderer.SetSprite(sprite);

    // At 100 pixels per unit, 80 x 100 pixels are 0.8 x 1.0 units. The pivot is at the bottom, so
    // the centre lies half a height above it.
    EXPECT_TRUE(Near(renderer.SpriteBounds().size, {0.8f, 1.0f, 0}));
    EXPECT_TRUE(Near(renderer.SpriteBounds().center, {0, 0.5f, 0}));
    renderer.SetFlipY(true);  // mirrored about the pivot
    EXPECT_TRUE(Near(renderer.SpriteBounds().center, {0, -0.5f, 0}));
    renderer.SetFlipY(false);

    tile->GetTransform().SetPosition({3, 4, 0});
    tile->GetTransform().SetLocalScale({2, 2, 1});
    tile->GetTransform().SetEulerAngles({0, 0, 90});
    // Scaling by 2 gives x -0.8..0.8 and y 0..2. The quarter turn maps (x, y) to (-y, x), giving x
    // -2..0 and y -0.8..0.8. Moving by (3, 4) gives x 1..3 and y 3.2..4.8.
    engine::Bounds world = renderer.WorldBounds();
    EXPECT_TRUE(Near(world.Min(), {1, 3.2f, 0}));
    EXPECT_TRUE(Near(world.Max(), {3, 4.8f, 0}));

    renderer.SetPixelsPerUnit(0.0f);  // refused
    EXPECT_EQ(renderer.PixelsPerUnit(), 100.0f);
    renderer.SetSortingOrder(-1);
    EXPECT_EQ(renderer.SortingOrder(), -1);
}

}  // namespace
