/*
 * Checks how a rectangle's anchors, pivot, size and scale turn into corners on the screen. The
 * parameterised suite shapes a fresh child of a fixed parent in several ways and compares its
 * lower-left and upper-right corners with values worked out by hand. The tests after it change the
 * surroundings instead: the parent's size and pivot, or the screen itself, which root rectangles
 * must follow. World units are screen pixels here, with the origin at the lower left and y up.
 */
#include <functional>
#include <ostream>

#include "engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vec2;
using engine::Vec3;

// Drops z, so that world points can be compared with the two-dimensional expected values.
engine::Vec2 Xy(Vec3 v) { return {v.x, v.y}; }

struct PlaceCase {
    const char* name;
    // Applied to a child straight from Create, so whatever it does not set keeps its initial
    // value; several cases rely on anchors and pivot starting at the centre.
    std::function<void(RectTransform&)> place;
    Vec2 lowerLeft;
    Vec2 upperRight;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

// Children of a 400 x 300 parent at the centre of the 1000 x 800 screen (x 300..700, y 250..550).
class Placement : public uitest::UiTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, WorldCornersFollowAnchorsPivotAndSize) {
    RectTransform& parent = Rect("Parent", nullptr, {0, 0}, {400, 300});
    // Made with Create and not the fixture's Rect, so that no position or size is set before the
    // case's own function runs.
    RectTransform& child = RectTransform::Create(device, "Child", &parent.GetGameObject());
    GetParam().place(child);
    auto corners = child.GetWorldCorners();
    // Corners 0 and 2 are the lower-left and upper-right ones; for an unrotated rectangle these
    // two fix the other two.
    EXPECT_EQ(Xy(corners[0]), GetParam().lowerLeft);
    EXPECT_EQ(Xy(corners[2]), GetParam().upperRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement,
                         testing::Values(PlaceCase{"Centred",
                                                   [](RectTransform& r) {
                                                       r.SetSizeDelta({100, 50});
                                                       // The centre moves to (500 + 10, 400 + 20) = (510,
                                                       // 420); half of 100 x 50 on either side gives x 460
                                                       // to 560 and y 395 to 445.
                                                       r.SetAnchoredPosition({10, 20});
                                                   },
                                                   {460, 395},
                                                   {560, 445}},
                                         PlaceCase{"StretchedWithMargins",
                                                   [](RectTransform& r) {
                                                       r.SetAnchors({0, 0}, {1, 1});
                                                       // With stretched anchors the size delta is added to
                                                       // the parent's size: 400 - 20 = 380 and 300 - 40 =
                                                       // 260. Centred, that leaves margins of 10 at the
                                                       // sides and 20 above and below.
                                                       r.SetSizeDelta({-20, -40});
                                                   },
                                                   {310, 270},
                                                   {690, 530}},
                                         PlaceCase{"TopLeftCorner",
                                                   [](RectTransform& r) {
                                                       r.SetAnchors({0, 1}, {0, 1});
                                                       r.SetPivot({0, 1});
                                                       r.SetSizeDelta({80, 30});
                                                       // Anchor and pivot are both the upper-left corner,
                                                       // so the child's own corner goes to (300 + 5, 550 -
                                                       // 5) = (305, 545), and the size extends right and
                                                       // down from there.
                                                       r.SetAnchoredPosition({5, -5});
                                                   },
                                                   {305, 515},
                                                   {385, 545}},
                                         PlaceCase{"RightEdgeStrip",
                                                   [](RectTransform& r) {
                                                       r.SetAnchors({1, 0}, {1, 1});
                                                       r.SetPivot({1, 0.5f});
                                                       // The height delta of 0 means exactly the parent's
                                                       // height, since the anchors span it. The anchors
                                                       // meet at the right edge in x, so 50 is the plain
                                                       // width, and the pivot at x = 1 puts it inside the
                                                       // parent.
                                                       r.SetSizeDelta({50, 0});
                                                   },
                                                   {650, 250},
                                                   {700, 550}},
                                         PlaceCase{"OffsetsSetDirectly",
                                                   [](RectTransform& r) {
                                                       r.SetAnchors({0, 0}, {1, 1});
                                                       // Offsets run from the anchor corners to the child's
                                                       // own: the lower-left one is (300 + 10, 250 + 20),
                                                       // and the upper-right one set next is (700 - 30, 550
                                                       // - 40).
                                                       r.SetOffsetMin({10, 20});
                                                       r.SetOffsetMax({-30, -40});
                                                   },
                                                   {310, 270},
                                                   {670, 510}},
                                         PlaceCase{"Scaled",
                                                   [](RectTransform& r) {
                                                       r.SetSizeDelta({100, 50});
                                                       // Scaling works about the pivot, here the centre, so
                                                       // 100 x 50 grows to 200 x 100 around (500, 400).
                                                       r.SetLocalScale({2, 2, 1});
                                                   },
                                                   {400, 350},
                                                   {600, 450}},
                                         PlaceCase{"SizeUnderStretchedAnchors",
                                                   [](RectTransform& r) {
                                                       r.SetAnchors({0, 0}, {0.5f, 1});
                                                       // SetSize takes the final size, not a delta. The
                                                       // anchors span 200 x 300, so the delta behind it has
                                                       // to be (-100, -200). The child is centred in the
                                                       // span, at (400, 400).
                                                       r.SetSize({100, 100});
                                                   },
                                                   {350, 350},
                                                   {450, 450}}),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

class Rects : public uitest::UiTest {};

TEST_F(Rects, WhatIsAnchoredToAnEdgeStaysThereWhenTheParentResizes) {
    RectTransform& parent = Rect("Parent", nullptr, {0, 0}, {400, 300});
    RectTransform& corner = RectTransform::Create(device, "Corner", &parent.GetGameObject());
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({20, 20});
    corner.SetAnchoredPosition({-10, -10});
    // The parent grows about its centre, which puts its upper-right corner at (800, 650). The
    // child's centre stays 10 in from both edges, at (790, 640).
    parent.SetSizeDelta({600, 500});
    EXPECT_EQ(corner.AnchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(Xy(corner.WorldCenter()), (Vec2{790, 640}));
    // The anchored position is kept, so changing the pivot moves the rectangle: its lower-left
    // corner now sits at (500, 400) and its upper-right one at (1100, 900), and the child goes
    // along.
    parent.SetPivot({0, 0});
    EXPECT_EQ(parent.AnchoredPosition(), Vec2::Zero());
    EXPECT_EQ(Xy(corner.WorldCenter()), (Vec2{1090, 890}));
}

TEST_F(Rects, RootCanvasesCoverTheScreenAndFollowItsChanges) {
    EXPECT_EQ(Xy(canvas->GetWorldCorners()[0]), Vec2::Zero());
    EXPECT_EQ(Xy(canvas->GetWorldCorners()[2]), (Vec2{1000, 800}));
    RectTransform& badge = Rect("Badge", nullptr, {0, 0}, {100, 100});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetAnchoredPosition({-50, -50});

    int changes = 0;
    auto sub = Screen::Of(device).Changed().Add([&] { ++changes; });
    // Turning to portrait swaps 1000 x 800 into 800 x 1000 and must raise one change, not one per
    // side.
    Screen::Of(device).SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::Of(device).Width(), 800);
    EXPECT_EQ(Screen::Of(device).Height(), 1000);
    EXPECT_EQ(Xy(badge.WorldCenter()), (Vec2{750, 950})) << "still 50 pixels in from the top-right corner";
    EXPECT_EQ(changes, 1);

    // A refused size returns false, logs an error and leaves the old size in force.
    EXPECT_FALSE(Screen::Of(device).SetSize(0, 100));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Screen size 0x100 refused"));
    EXPECT_EQ(Screen::Of(device).Size(), (Vec2{800, 1000}));
    EXPECT_TRUE(Screen::Of(device).SetSize(1280, 720));
    // The orientation follows from the new size: 1280 x 720 is wider than high, so portrait is
    // given up without a call to SetOrientation.
    EXPECT_EQ(Screen::Of(device).Orientation(), ScreenOrientation::Landscape);
}

TEST_F(Rects, ARootMadeWithoutCreateIsPutOnTheScreenByTheNextFrame) {
    engine::GameObject* raw = device.CreateObject<RectTransform>("Raw");
    RectTransform& rect = *RectTransform::Of(*raw);
    // The size already matches the screen before any frame has run; the position is checked after
    // the frames below.
    EXPECT_EQ(rect.Size(), (Vec2{1000, 800}));
    driver.Step();
    engine::ui::EventSystem::Of(device);  // routing runs from the next frame on
    driver.Step();
    EXPECT_EQ(Xy(rect.GetWorldCorners()[0]), Vec2::Zero());
}

}  // namespace
