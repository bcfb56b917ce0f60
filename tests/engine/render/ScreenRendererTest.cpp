/*
 * Draws small scenes of widgets, sprites, lines and text into a picture in memory and checks the
 * pixels that come back. A test builds objects on the fixture's device, calls Draw, then reads the
 * renderer: Pixel looks at the colour of one point, while Ink counts lit pixels in an area where
 * exact glyph shapes can't be foretold. An edit to the scene shows only after another Draw, so the
 * order is build, draw, read, edit, draw, read. WorldRenderTest adds a camera to the same setup,
 * and the last two tests build their own device because they need another screen size or font
 * folder.
 */
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/TextMesh.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// The screen's centre (200, 150) follows from this size, and the caret and toggle tests write
// pixel positions out as plain numbers that rest on it.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Ink tells drawn pixels from the background by brightness alone, and many probes expect black, so
// a brighter background would break both.
engine::render::RenderOptions BlackBackground() {
    engine::render::RenderOptions options;
    options.background = Color::Black();
    return options;
}

// Alpha is left out, so colours that differ in alpha alone count as close. The tolerance holds for
// each channel by itself: with 3, a 127 passes for an expected 128, but a 124 does not.
bool Close(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Used in failure messages; it prints alpha too, although Close ignores it.
std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

std::shared_ptr<engine::Texture> Solid(int w, int h, Color32 colour) {
    return std::make_shared<engine::Texture>(w, h, colour);
}

// A 400 x 300 screen on a black background, one root canvas, and a renderer.
class RenderTest : public testing::Test {
protected:
    // The members are already built when this body runs, so the device and its scope exist before
    // the canvas is made.
    RenderTest() {
        engine::Screen::Of(device).SetSize(kWidth, kHeight);
        canvas = &RectTransform::Create(device, "Canvas");
    }
    // Runs before the fixture's members are destroyed, so the objects go while the device, its
    // scope and the renderer still exist.
    void TearDown() override {
        for (GameObject* root : device.RootObjects()) device.DestroyImmediate(root);
    }

    // A rectangle centred at an offset from the screen's centre.
    RectTransform& Rect(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
        // A null parent stands for the fixture's root canvas. With another parent the offset
        // counts from that parent's centre: content at (0, 0) in a scroll view at (100, 0) is
        // centred at (100, 0) on the screen.
        auto& rect = RectTransform::Create(device, name, parent ? parent : &canvas->GetGameObject());
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    ui::Image& AddImage(const std::string& name, GameObject* parent, Vec2 position, Vec2 size, Color colour) {
        auto& image = Rect(name, parent, position, size).GetGameObject().AddComponent<ui::Image>();
        image.SetColor(colour);
        return image;
    }
    // Screen point of an offset from the centre.
    static Vec2 At(Vec2 offset) { return {kWidth / 2.0f + offset.x, kHeight / 2.0f + offset.y}; }
    // Expects screen pixels with y counted upwards, as At gives them: At({-120, 80}) is (80, 230).
    // The casts cut off the fraction, so a probe should lie a little way inside the area it tests.
    Color32 Pixel(Vec2 screen) const {
        return renderer.PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Pixels that are not the background in a screen rectangle.
    int Ink(Vec2 min, Vec2 max) const {
        // Both corners are cut to whole pixels and the maximum is left out: (120, 138) to (124,
        // 162) looks at 4 x 24 = 96 pixels.
        int count = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y) {
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
                const Color32 c = renderer.PixelAt(x, y);
                // Levels up to 24 pass as background, which leaves out the faintest edges of
                // smoothed strokes. One brighter channel is enough, so pure red or blue counts as
                // ink.
                if (c.r > 24 || c.g > 24 || c.b > 24) ++count;
            }
        }
        return count;
    }
    void Draw() { renderer.Draw(device); }

    // Declared before the scope and the renderer. Members are destroyed in reverse order, so the
    // device outlives both.
    engine::Device device;
    engine::Device::Scope scope{device};
    RectTransform* canvas = nullptr;
    engine::render::ScreenRenderer renderer{BlackBackground()};
};

TEST_F(RenderTest, KnownWidgetsDrawWhereTheirRectanglesAre) {
    // Solid red at (-120, 80), 60 x 40.
    AddImage("Solid", nullptr, {-120, 80}, {60, 40}, Color::Red());
    // Green, 80 x 40 at (40, 80), half filled from the left.
    AddImage("Half", nullptr, {40, 80}, {80, 40}, Color::Green()).SetFillAmount(0.5f);
    // White buttons at (-120, 0): the one at the left cannot be used.
    auto& disabled = AddImage("Disabled", nullptr, {-150, 0}, {40, 40}, Color::White());
    // The button's target is the image on its own object, so the disabled state shows as a dimmer
    // colour of that image.
    disabled.GetGameObject().AddComponent<ui::Button>().SetTargetGraphic(&disabled);
    disabled.GetGameObject().GetComponent<ui::Button>()->SetInteractable(false);
    auto& enabled = AddImage("Enabled", nullptr, {-90, 0}, {40, 40}, Color::White());
    enabled.GetGameObject().AddComponent<ui::Button>().SetTargetGraphic(&enabled);
    // A 80 x 40 scroll view at (100, 0) over a 200 x 200 blue content.
    GameObject& scroll = Rect("Scroll", nullptr, {100, 0}, {80, 40}).GetGameObject();
    // The viewport spans x 60..140 and y -20..20, the content x 0..200 and y -100..100. The probes
    // at (100, 40) and (40, 0) therefore hit content that has to be cut off, not empty screen.
    auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
    auto& content = AddImage("Content", &scroll, {0, 0}, {200, 200}, Color::Blue());
    scrollRect.SetContent(content.GetRectTransform());
    // A group at alpha 0.5 over a white image at (-120, -90).
    GameObject& group = Rect("Group", nullptr, {-120, -90}, {60, 40}).GetGameObject();
    // The alpha is set on the parent alone and the child is opaque white, so the grey of 128
    // appears only if the group's alpha reaches its children.
    group.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    AddImage("Faded", &group, {0, 0}, {60, 40}, Color::White());
    // A 100 x 20 slider at (110, -90) at 0.3: its fill covers x 60..90.
    GameObject& sliderObject = Rect("Slider", nullptr, {110, -90}, {100, 20}).GetGameObject();
    auto& slider = sliderObject.AddComponent<ui::Slider>();
    // The fill has no size of its own, so what shows at x 85 must have been laid out by the
    // slider.
    auto& fill = AddImage("Fill", &sliderObject, {0, 0}, {0, 0}, Color::Yellow());
    slider.SetFillRect(fill.GetRectTransform());
    slider.SetValue(0.3f);
    // A hidden object draws nothing.
    AddImage("Hidden", nullptr, {40, -90}, {40, 40}, Color::White()).GetGameObject().SetActive(false);

    Draw();
    // At another size the probes would read the wrong places, so the test stops here instead of
    // reporting them one by one.
    ASSERT_EQ(renderer.Width(), kWidth);
    ASSERT_EQ(renderer.Height(), kHeight);

    const Color32 black{0, 0, 0, 255};
    // 255 * 0.784 * 0.502 = 100.4.
    const Color32 dimmed{100, 100, 100, 255};  // 0.784 of white at alpha 0.502 over black
    struct Probe {
        const char* what;
        Vec2 offset;
        Color32 expected;
    };
    // The probes keep a small distance from the edges so that smoothing does not matter. The red
    // image spans x -150..-90: -148 must be red and -152 black, which fixes the left edge to
    // within 2 pixels.
    const std::vector<Probe> probes{
        {"solid image, centre", {-120, 80}, {255, 0, 0, 255}},
        {"solid image, inside its left edge", {-148, 80}, {255, 0, 0, 255}},
        {"solid image, past its left edge", {-152, 80}, black},
        {"solid image, past its top edge", {-120, 102}, black},
        {"half fill, its left quarter", {20, 80}, {0, 255, 0, 255}},
        {"half fill, its right quarter", {60, 80}, black},
        {"disabled button", {-150, 0}, dimmed},
        {"enabled button", {-90, 0}, {255, 255, 255, 255}},
        {"scroll content inside the viewport", {100, 0}, {0, 0, 255, 255}},
        {"scroll content above the viewport", {100, 40}, black},
        {"scroll content left of the viewport", {40, 0}, black},
        {"canvas group at alpha 0.5", {-120, -90}, {128, 128, 128, 255}},
        {"inactive object", {40, -90}, black},
        {"slider fill, below its value", {85, -90}, {255, 235, 4, 255}},
        {"slider fill, past its value", {95, -90}, black},
    };
    for (const Probe& probe : probes) {
        const Color32 seen = Pixel(At(probe.offset));
        EXPECT_TRUE(Close(seen, probe.expected, 3))
            << probe.what << ": saw " << Show(seen) << ", expected " << Show(probe.expected);
    }
}

TEST_F(RenderTest, TextDrawsInsideItsRectangleWithItsTags) {
    struct Case {
        const char* markup;
        Color32 ink;  // the colour the strokes reach
        bool underlined;
    };
    const std::vector<Case> cases{
        {"HHHH", {255, 255, 255, 255}, false},
        {"<color=#00FF00>HHHH</color>", {0, 255, 0, 255}, false},
        {"<b>HHHH</b>", {255, 255, 255, 255}, false},
        {"<u>HHHH</u>", {255, 255, 255, 255}, true},
    };
    // Filled in the order of the cases. The bold check after the loop reads entries 0 and 2, so
    // inserting or reordering cases changes what it compares.
    std::vector<int> inks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        auto& label = Rect("Label", nullptr, {0, 0}, {200, 60}).GetGameObject().AddComponent<ui::Text>();
        label.SetFontSize(40.0f);
        label.SetAlignment(ui::TextAnchor::MiddleCenter);
        label.SetText(c.markup);
        Draw();
        // Ink within the rectangle and none past it.
        const int inside = Ink(At({-100, -30}), At({100, 30}));
        EXPECT_GT(inside, 200);
        // The rectangle spans y 120..180; these two counts take the full screen width below and
        // above it.
        EXPECT_EQ(Ink({0, 0}, {kWidth, At({0, -30}).y}), 0);
        EXPECT_EQ(Ink({0, At({0, 30}).y}, {kWidth, kHeight}), 0);
        // Four cells of 20 pixels centred: the ink lies within x -40..40.
        EXPECT_EQ(Ink(At({-100, -30}), At({-42, 30})), 0);
        EXPECT_EQ(Ink(At({42, -30}), At({100, 30})), 0);
        bool reached = false;
        for (int x = -40; x < 40 && !reached; ++x) {
            // Smoothed edges mix the ink with black, so a single pixel within 40 of the full
            // colour, anywhere in the 80 x 40 block, is enough.
            for (int y = -20; y < 20 && !reached; ++y) reached = Close(Pixel(At({float(x), float(y)})), c.ink, 40);
        }
        EXPECT_TRUE(reached) << "no pixel of the colour " << Show(c.ink);
        // A capital has no descender: below the baseline only an underline draws.
        const int below = Ink(At({-40, -23}), At({40, -18}));
        // The strip holds 80 x 5 = 400 pixels. An underline has to light more than a fifth of it,
        // while the other cases must leave it black.
        if (c.underlined) {
            EXPECT_GT(below, 80);
        } else {
            EXPECT_EQ(below, 0);
        }
        inks.push_back(inside);
        // The next label takes the same rectangle, so this one has to go first or both texts would
        // be drawn on top of each other.
        device.DestroyImmediate(&label.GetGameObject());
    }
    EXPECT_GT(inks[2], inks[0] * 11 / 10) << "bold strokes are heavier";
}

TEST_F(RenderTest, SizeTagsMakeLargerGlyphs) {
    auto& label = Rect("Label", nullptr, {0, 0}, {300, 100}).GetGameObject().AddComponent<ui::Text>();
    label.SetFontSize(20.0f);
    label.SetAlignment(ui::TextAnchor::MiddleCenter);
    label.SetText("H");
    Draw();
    const int small = Ink(At({-150, -50}), At({150, 50}));
    // The tag overrides the label's font size of 20 without changing it.
    label.SetText("<size=40>H</size>");
    Draw();
    const int large = Ink(At({-150, -50}), At({150, 50}));
    // Twice the size doubles both width and height, so about four times the ink is expected; a
    // factor of 3 leaves room for rounding and smoothing.
    EXPECT_GT(large, small * 3);
}

TEST_F(RenderTest, AFocusedFieldShowsItsCaretAfterTheText) {
    GameObject& object = Rect("Field", nullptr, {0, 0}, {200, 40}).GetGameObject();
    auto& field = object.AddComponent<ui::InputField>();
    auto& label = Rect("Text", &object, {0, 0}, {200, 40}).GetGameObject().AddComponent<ui::Text>();
    label.SetFontSize(20.0f);
    label.SetAlignment(ui::TextAnchor::MiddleLeft);
    field.SetTextComponent(&label);
    field.SetTextWithoutNotify("ab");
    // Two cells of 10 pixels from the left edge at x = 100: the caret starts at 120.
    const Vec2 caretMin{120, At({0, -12}).y};
    const Vec2 caretMax{124, At({0, 12}).y};
    Draw();
    // This also proves that the glyphs of "ab" stay left of x 120, so ink found there after
    // activation can only come from the caret.
    EXPECT_EQ(Ink(caretMin, caretMax), 0) << "no caret while the field is not focused";
    field.ActivateInputField();
    Draw();
    // The window holds 96 pixels. Asking for more than 20 demands a clear stroke without fixing
    // its exact width or height.
    EXPECT_GT(Ink(caretMin, caretMax), 20);
    // Nothing is lit from x 125 on, which limits the caret's width to 5 pixels.
    EXPECT_EQ(Ink({125, caretMin.y}, {300, caretMax.y}), 0);
}

TEST_F(RenderTest, ATogglesBoxShowsItsState) {
    GameObject& object = Rect("Toggle", nullptr, {0, 0}, {200, 50}).GetGameObject();
    // The test assigns no graphic, so the box and its mark have to come from drawing the toggle
    // itself.
    auto& toggle = object.AddComponent<ui::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    auto greenIn = [&] {
        int green = 0;
        for (int x = 100; x < 160; ++x) {
            for (int y = 125; y < 175; ++y) {
                const Color32 c = renderer.PixelAt(x, y);
                // Green must lead both other channels by more than 60, so a white or grey pixel of
                // the box never counts, however bright it is.
                if (c.g > c.r + 60 && c.g > c.b + 60) ++green;
            }
        }
        return green;
    };
    Draw();
    // The toggle spans x 100..300; the window covers its leftmost 60 pixels at full height.
    EXPECT_GT(Ink({100, 125}, {160, 175}), 100) << "the box shows while off";
    EXPECT_EQ(greenIn(), 0);
    toggle.SetIsOnWithoutNotify(true);
    Draw();
    EXPECT_GT(greenIn(), 20);
}

TEST_F(RenderTest, ImagesAndRawImagesShowTheirPictures) {
    // A picture whose left half is red and right half blue (texture rows run from the bottom).
    auto texture = std::make_shared<engine::Texture>(4, 2, Color32{255, 0, 0, 255});
    // In an image 80 pixels wide each texel is 20 pixels wide. The probes at -130 and -70 lie in
    // the middle of the first and last columns, away from the seam at -100 where filtering could
    // mix the colours.
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) texture->SetPixel(x, y, {0, 0, 255, 255});
    }
    auto& image = AddImage("Picture", nullptr, {-100, 0}, {80, 40}, Color::White());
    image.SetSprite(engine::Sprite::FromTexture(texture));
    auto& raw = Rect("Raw", nullptr, {100, 0}, {80, 40}).GetGameObject().AddComponent<ui::RawImage>();
    raw.SetTexture(texture);
    raw.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // A sprite of the top half of a texture whose bottom half is green.
    auto atlas = std::make_shared<engine::Texture>(2, 4, Color32{0, 255, 0, 255});
    for (int x = 0; x < 2; ++x) {
        // Rows 2 and 3 are the upper half because row 0 is at the bottom, and the sprite's
        // rectangle starts at row 2. Counting rows from the top would show green instead of
        // yellow.
        for (int y = 2; y < 4; ++y) atlas->SetPixel(x, y, {255, 255, 0, 255});
    }
    auto& part = AddImage("Part", nullptr, {0, -90}, {40, 40}, Color::White());
    part.SetSprite(engine::Sprite::Create(atlas, {0, 2, 2, 2}, {0.5f, 0.5f}));
    // A white picture tinted red.
    auto& tinted = AddImage("Tinted", nullptr, {0, 90}, {40, 40}, Color::Red());
    // The tint multiplies the picture's colour, and white times red is red. A renderer that
    // ignored the tint would show white here.
    tinted.SetSprite(engine::Sprite::FromTexture(Solid(2, 2, {255, 255, 255, 255})));
    Draw();
    EXPECT_TRUE(Close(Pixel(At({-130, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(At({-130, 0})));
    EXPECT_TRUE(Close(Pixel(At({-70, 0})), {0, 0, 255, 255}, 3)) << Show(Pixel(At({-70, 0})));
    EXPECT_TRUE(Close(Pixel(At({70, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(At({70, 0})));
    EXPECT_TRUE(Close(Pixel(At({130, 0})), {0, 0, 255, 255}, 3)) << Show(Pixel(At({130, 0})));
    EXPECT_TRUE(Close(Pixel(At({0, -90})), {255, 255, 0, 255}, 3)) << Show(Pixel(At({0, -90})));
    EXPECT_TRUE(Close(Pixel(At({0, 90})), {255, 0, 0, 255}, 3)) << Show(Pixel(At({0, 90})));
}

TEST_F(RenderTest, CanvasesDrawBySortingOrder) {
    // The later canvas would lie over the earlier one, but the earlier one sorts higher.
    auto& front = RectTransform::Create(device, "Front");
    front.GetGameObject().AddComponent<ui::Canvas>().SetSortingOrder(5);
    // No sorting order is set for this one. Both coloured squares cover the screen's centre, so
    // the pixel there tells which was drawn last.
    auto& back = RectTransform::Create(device, "Back");
    auto& top = RectTransform::Create(device, "Red", &front.GetGameObject());
    top.SetSizeDelta({100, 100});
    top.GetGameObject().AddComponent<ui::Image>().SetColor(Color::Red());
    auto& below = RectTransform::Create(device, "Blue", &back.GetGameObject());
    below.SetSizeDelta({100, 100});
    below.GetGameObject().AddComponent<ui::Image>().SetColor(Color::Blue());
    Draw();
    EXPECT_TRUE(Close(Pixel(At({0, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(At({0, 0})));
}

TEST_F(RenderTest, DrawingChangesNothingAndRepeatsExactly) {
    AddImage("Solid", nullptr, {0, 0}, {60, 40}, Color::Red());
    auto& label = Rect("Label", nullptr, {0, 60}, {200, 40}).GetGameObject().AddComponent<ui::Text>();
    label.SetText("same");
    // Taken before the first draw, so that even something Draw makes just once would show as a
    // difference.
    const std::size_t objects = device.ObjectCount();
    const Vec3 where = label.GetRectTransform()->Position();
    Draw();
    // The bytes are copied out because the second Draw uses the same renderer and may write over
    // them. Stride times height takes in whole rows, including any padding at their ends.
    const std::vector<std::uint8_t> first(renderer.Data(), renderer.Data() + renderer.Stride() * kHeight);
    Draw();
    const std::vector<std::uint8_t> second(renderer.Data(), renderer.Data() + renderer.Stride() * kHeight);
    EXPECT_EQ(first, second);
    EXPECT_EQ(device.ObjectCount(), objects);
    EXPECT_EQ(label.GetRectTransform()->Position(), where);
    EXPECT_EQ(ui::EventSystem::Find(device), nullptr) << "drawing made no input routing";
    EXPECT_EQ(label.VertexDataUpdates(), 0);
}

TEST_F(RenderTest, TexturesAreCopiedOnceAndDroppedWithTheirPictures) {
    auto& image = AddImage("Picture", nullptr, {0, 0}, {40, 40}, Color::White());
    // The test keeps no pointer of its own to this texture, so replacing the sprite lets go of it.
    image.SetSprite(engine::Sprite::FromTexture(Solid(2, 2, {0, 255, 0, 255})));
    Draw();
    Draw();
    // Two draws of an unchanged picture must share one copy.
    EXPECT_EQ(renderer.CachedTextures(), 1u);
    // A new picture in the same image replaces the copy once the old texture has gone.
    image.SetSprite(engine::Sprite::FromTexture(Solid(2, 2, {0, 0, 255, 255})));
    Draw();
    // A count of 2 would mean that the copy of the green texture was kept.
    EXPECT_EQ(renderer.CachedTextures(), 1u);
    EXPECT_TRUE(Close(Pixel(At({0, 0})), {0, 0, 255, 255}, 3)) << Show(Pixel(At({0, 0})));
    // Pixels loaded into the texture it shows are picked up.
    auto texture = Solid(2, 2, {0, 0, 255, 255});
    image.SetSprite(engine::Sprite::FromTexture(texture));
    Draw();
    const std::vector<std::uint8_t> png = engine::Texture(3, 3, Color32{255, 255, 0, 255}).EncodeToPNG();
    // Loading turns 2 x 2 blue into 3 x 3 yellow inside the same Texture object, so the object's
    // identity alone can't tell the renderer that its copy is old.
    ASSERT_TRUE(texture->LoadImage(png));
    Draw();
    EXPECT_TRUE(Close(Pixel(At({0, 0})), {255, 255, 0, 255}, 3)) << Show(Pixel(At({0, 0})));
}

TEST_F(RenderTest, ATextureEditedInPlaceShowsItsNewPixels) {
    auto& image = AddImage("Picture", nullptr, {0, 0}, {40, 40}, Color::White());
    auto texture = Solid(2, 2, {0, 255, 0, 255});
    image.SetSprite(engine::Sprite::FromTexture(texture));
    Draw();
    // This draw puts a green copy into the cache. Without it the later checks would pass even if
    // copies were never refreshed.
    ASSERT_TRUE(Close(Pixel(At({0, 0})), {0, 255, 0, 255}, 3)) << Show(Pixel(At({0, 0})));

    // Drawn into: the same buffer and size, other pixels (as holes shot into a target).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, {255, 0, 0, 255});
    // Object, size and buffer are all unchanged, so comparing those is not enough to notice the
    // edit.
    Draw();
    EXPECT_TRUE(Close(Pixel(At({0, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(At({0, 0})));

    // Another picture of the same size assigned over it reuses the buffer too.
    const engine::Texture blue(2, 2, Color32{0, 0, 255, 255});
    *texture = blue;
    // Assigning from a named const object copies the pixels, and the sprite still refers to the
    // same Texture.
    Draw();
    EXPECT_TRUE(Close(Pixel(At({0, 0})), {0, 0, 255, 255}, 3)) << Show(Pixel(At({0, 0})));
    // The edits must refresh the one copy, not add a new one for each change.
    EXPECT_EQ(renderer.CachedTextures(), 1u);
}

// The world through an orthographic main camera at (0, 0, -10), 3 units up to the top edge.
class WorldRenderTest : public RenderTest {
protected:
    // The base constructor has already made the canvas; hiding it leaves the world alone on the
    // screen. The orthographic size is half the visible height, so 300 pixels show 6 units and the
    // 400-pixel width shows x -4..4.
    WorldRenderTest() {
        canvas->GetGameObject().SetActive(false);
        GameObject* o = device.CreateObject("Main Camera");
        // The world is drawn through the camera with this tag; NoMainCameraShowsNoWorld takes the
        // tag away to prove it.
        o->SetTag(engine::Camera::kMainCameraTag);
        o->GetTransform().SetPosition({0, 0, -10});
        camera = &o->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(3.0f);
    }
    // The object has no parent, so its position is a world position, and TearDown destroys it
    // among the roots.
    engine::SpriteRenderer& AddSprite(const std::string& name, Vec3 position, std::shared_ptr<engine::Texture> t) {
        GameObject* o = device.CreateObject(name);
        o->GetTransform().SetPosition(position);
        auto& sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprite::FromTexture(std::move(t)));
        return sprite;
    }
    // The picture's pixel over a world point, as the camera maps it.
    Vec2 OnScreen(Vec3 world) const {
        // World (2, 1, 0) gives (200 + 2 * 50, 150 + 1 * 50) = (300, 200). The depth in z is
        // dropped.
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Camera* camera = nullptr;
};

TEST_F(WorldRenderTest, ASpriteLandsWhereTheCameraPutsIt) {
    // 100 x 50 pixels at 100 per unit: 1 x 0.5 units, left half red and right half green.
    auto texture = std::make_shared<engine::Texture>(100, 50, Color32{255, 0, 0, 255});
    for (int y = 0; y < 50; ++y) {
        for (int x = 50; x < 100; ++x) texture->SetPixel(x, y, {0, 255, 0, 255});
    }
    // The sprite spans x 1.5..2.5 and y 0.75..1.25, so the black probes at x 1.4 and y 1.4 lie 5
    // and 7.5 pixels outside it.
    auto& sprite = AddSprite("Sprite", {2.0f, 1.0f, 0.0f}, texture);
    Draw();
    // 50 pixels per unit on a 300-pixel-high screen showing 6 units.
    EXPECT_TRUE(Close(Pixel(OnScreen({1.7f, 1.0f, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(OnScreen({1.7f, 1, 0})));
    EXPECT_TRUE(Close(Pixel(OnScreen({2.3f, 1.0f, 0})), {0, 255, 0, 255}, 3)) << Show(Pixel(OnScreen({2.3f, 1, 0})));
    EXPECT_TRUE(Close(Pixel(OnScreen({1.4f, 1.0f, 0})), {0, 0, 0, 255}, 3));
    EXPECT_TRUE(Close(Pixel(OnScreen({2.0f, 1.4f, 0})), {0, 0, 0, 255}, 3));
    // Mirrored, the halves swap; moved, it follows.
    sprite.SetFlipX(true);
    sprite.GetTransform().SetPosition({-1.0f, -1.0f, 0.0f});
    Draw();
    EXPECT_TRUE(Close(Pixel(OnScreen({-1.3f, -1.0f, 0})), {0, 255, 0, 255}, 3));
    EXPECT_TRUE(Close(Pixel(OnScreen({-0.7f, -1.0f, 0})), {255, 0, 0, 255}, 3));
    // The place the sprite left must be black again: each Draw starts from the background, not
    // from the last picture.
    EXPECT_TRUE(Close(Pixel(OnScreen({2.0f, 1.0f, 0})), {0, 0, 0, 255}, 3));
}

TEST_F(WorldRenderTest, RenderersDrawBySortingOrderThenCanvasesOverThem) {
    auto& under = AddSprite("Under", {0, 0, 0}, Solid(100, 100, {255, 0, 0, 255}));
    AddSprite("Over", {0, 0, 0}, Solid(100, 100, {0, 0, 255, 255}));
    // Both squares cover the same spot and Under was made first, so it can show on top only
    // through this higher order.
    under.SetSortingOrder(1);
    Draw();
    EXPECT_TRUE(Close(Pixel(OnScreen({0, 0, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(OnScreen({0, 0, 0})));
    // Undoes the hiding done in the fixture's constructor. The panel lies at the same centre as
    // both sprites, so green there means the canvas came last.
    canvas->GetGameObject().SetActive(true);
    AddImage("Panel", nullptr, {0, 0}, {20, 20}, Color::Green());
    Draw();
    EXPECT_TRUE(Close(Pixel(OnScreen({0, 0, 0})), {0, 255, 0, 255}, 3));
}

TEST_F(WorldRenderTest, LinesAndWorldLabelsDraw) {
    GameObject* o = device.CreateObject("Line");
    auto& line = o->AddComponent<engine::LineRenderer>();
    line.SetPositions({{-2, -2, 0}, {2, -2, 0}});
    // The line reaches from y -2.1 to -1.9, which leaves the black probe at -1.8 5 pixels clear of
    // it.
    line.SetWidths(0.2f, 0.2f);
    line.SetColors(Color::Green(), Color::Green());
    GameObject* l = device.CreateObject("Label");
    l->GetTransform().SetPosition({0, 1.5f, 0});
    auto& mesh = l->AddComponent<engine::TextMesh>();
    mesh.SetText("HI");
    mesh.SetFontSize(10);
    // Font size 10 times character size 0.05 gives the height of 0.5 units.
    mesh.SetCharacterSize(0.05f);
    mesh.SetAnchor(engine::TextMesh::Anchor::MiddleCenter);
    Draw();
    EXPECT_TRUE(Close(Pixel(OnScreen({0, -2, 0})), {0, 255, 0, 255}, 3));
    EXPECT_TRUE(Close(Pixel(OnScreen({0, -1.8f, 0})), {0, 0, 0, 255}, 3)) << "0.1 units either side";
    // Half a unit high: 25 pixels, two cells of 12.5 around the point.
    const Vec2 centre = OnScreen({0, 1.5f, 0});
    EXPECT_GT(Ink({centre.x - 13, centre.y - 13}, {centre.x + 13, centre.y + 13}), 40);
    // Centred text ends 12.5 pixels right of the point. Text anchored at its left edge would reach
    // 25 pixels and be caught here.
    EXPECT_EQ(Ink({centre.x + 15, centre.y - 20}, {centre.x + 60, centre.y + 20}), 0);
}

TEST_F(WorldRenderTest, NoMainCameraShowsNoWorld) {
    AddSprite("Sprite", {0, 0, 0}, Solid(100, 100, {255, 0, 0, 255}));
    // The camera component and the sprite in its view both stay; the world vanishes because no
    // camera carries the main tag any more.
    camera->GetGameObject().SetTag("Untagged");
    Draw();
    EXPECT_EQ(Ink({0, 0}, {kWidth, kHeight}), 0);
}

TEST_F(RenderTest, WidgetsWithSizesThatAreNotNumbersDoNotStopTheScreen) {
    // Each of these would put cairo's context into its error state, after which nothing draws.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN, infinity, a negative, zero, and a finite size far too large for a glyph. The 200% tag
    // sends each value through the tag's arithmetic as well, while the y after it uses the label's
    // size directly.
    for (float size : {nan, inf, -3.0f, 0.0f, 1e30f}) {
        auto& label = Rect("Label", nullptr, {0, 0}, {100, 40}).GetGameObject().AddComponent<ui::Text>();
        label.SetFontSize(size);
        label.SetText("<size=200%>x</size>y");
    }
    Rect("NaN", nullptr, {0, 0}, {nan, 10}).GetGameObject().AddComponent<ui::Image>();
    Rect("Huge", nullptr, {0, 0}, {inf, inf}).GetGameObject().AddComponent<ui::Image>();
    GameObject& flat = Rect("Flat", nullptr, {0, 0}, {10, 10}).GetGameObject();
    // A zero x scale flattens the rectangle to a line. Such a matrix has no inverse, and cairo
    // treats that as an error.
    flat.GetTransform().SetLocalScale({0, 1, 1});
    flat.AddComponent<ui::Image>();
    // Added after all the bad widgets, so it tests that drawing carries on past them.
    AddImage("Good", nullptr, {120, 0}, {20, 20}, Color::Red());
    Draw();
    // A second frame shows that no error is carried over from the first.
    Draw();
    EXPECT_TRUE(Close(Pixel(At({120, 0})), {255, 0, 0, 255}, 3)) << Show(Pixel(At({120, 0})));
}

TEST(RenderSizeTest, AScreenTooLargeForAPictureIsLoggedNotDrawn) {
    engine::Device device;
    engine::Device::Scope scope(device);
    // The screen accepts this size, so refusing it falls to the renderer. It is only a million
    // pixels in all: the width is the obstacle, not the memory.
    ASSERT_TRUE(engine::Screen::Of(device).SetSize(100000, 10));
    engine::render::ScreenRenderer renderer;
    renderer.Draw(device);
    renderer.Draw(device);
    EXPECT_EQ(device.Log().Count(engine::LogLevel::Error), 1u) << "logged once, not every frame";
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "no picture of 100000x10"));
    // With no picture, readers get width 0, null data and a fully transparent pixel, unlike the
    // opaque black of a drawn background. Callers have to expect the null.
    EXPECT_EQ(renderer.Width(), 0);
    EXPECT_EQ(renderer.Data(), nullptr);
    EXPECT_EQ(renderer.PixelAt(0, 0), (Color32{0, 0, 0, 0}));
    std::string error;
    EXPECT_FALSE(renderer.WritePng("/tmp/never-written.png", &error));
    // The refusal does not last: the same renderer draws again once the screen has a usable size.
    engine::Screen::Of(device).SetSize(10, 10);
    renderer.Draw(device);
    EXPECT_EQ(renderer.Width(), 10);
}

TEST(RenderFontTest, AMissingFontLeavesTextOutAndSaysSo) {
    engine::Device device;
    engine::Device::Scope scope(device);
    engine::Screen::Of(device).SetSize(100, 100);
    auto& canvas = RectTransform::Create(device, "Canvas");
    auto& label =
        RectTransform::Create(device, "Label", &canvas.GetGameObject()).GetGameObject().AddComponent<ui::Text>();
    label.SetText("text");
    auto& image =
        RectTransform::Create(device, "Image", &canvas.GetGameObject()).GetGameObject().AddComponent<ui::Image>();
    image.SetColor(Color::Red());
    engine::render::RenderOptions options;
    // Set before the renderer is built, because the options are handed over in its constructor.
    options.fontFolder = "/nonexistent/fonts";
    engine::render::ScreenRenderer renderer(options);
    renderer.Draw(device);
    EXPECT_NE(renderer.FontError().find("/nonexistent/fonts"), std::string::npos);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "labels are not drawn"));
    // (50, 50) is the centre of this 100 x 100 screen. Unlike Close, this comparison is exact and
    // includes alpha.
    EXPECT_EQ(renderer.PixelAt(50, 50), (Color32{255, 0, 0, 255})) << "the rest of the screen still draws";
}

}  // namespace
