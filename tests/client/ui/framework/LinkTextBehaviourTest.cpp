/*
 * Checks links inside a text label: the link under the pointer is tracked and recoloured, its old
 * vertex colours are saved and put back when the pointer leaves, and a click opens the link if its
 * scheme is accepted. The fixture lays the label out on a fixed grid, so a character index
 * converts directly into a screen point and into a range of mesh vertices. Indices count displayed
 * characters, without the tags.
 */
#include <cstddef>
#include <string>
#include <vector>

#include "client/ui/framework/LinkTextBehaviour.h"
#include "engine/Color32.h"
#include "engine/ui/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Color32;

// No test sets a hover colour, so this has to equal the default of the component.
constexpr Color32 kHover{60, 120, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// A one-line label of 20-pixel cells: 600 x 40 at the screen's centre, so character i covers
// x 200 + 10 i .. 210 + 10 i of the first line (y 400..420).
class LinkText : public uitest::UiTest {
public:
    LinkText() {
        auto& rect = Rect("Label", nullptr, {0, 0}, {600, 40});
        label = &rect.GetGameObject().AddComponent<engine::ui::Text>();
        label->SetFontSize(20);
        links = &rect.GetGameObject().AddComponent<LinkTextBehaviour>();
    }
    // Gives the middle of the character's cell. Character 2 covers x 220..230, so its point is
    // (225, 410).
    static engine::Vec2 At(std::size_t character) { return {205.0f + 10.0f * static_cast<float>(character), 410.0f}; }
    // The step after the move is needed for the component to react to the new pointer position
    // within a frame.
    void PointAt(engine::Vec2 point) {
        Events().PointerMove(point);
        driver.Step();
    }
    // The colour of each vertex of the characters [first, first + count).
    std::vector<Color32> Colours(std::size_t first, std::size_t count) const {
        // Each character has four vertices, so characters 9 to 12 are vertices 36 to 51.
        return {label->MeshColors().begin() + static_cast<std::ptrdiff_t>(first * 4),
                label->MeshColors().begin() + static_cast<std::ptrdiff_t>((first + count) * 4)};
    }
    std::vector<Color32> All(Color32 colour, std::size_t characters) const {
        return std::vector<Color32>(characters * 4, colour);
    }
    // The list grows through the whole test, so callers compare its size with an earlier one.
    const std::vector<std::string>& Opened() { return engine::Application::Of(device).OpenedUrls(); }

    engine::ui::Text* label = nullptr;
    LinkTextBehaviour* links = nullptr;
};

TEST_F(LinkText, HoverColoursTheLinkAndMovingToAnotherRestoresItInTheSameFrame) {
    // "Terms" is characters 0..4, "Help" 9..12; " or " lies between them.
    label->SetText("<link=\"https://a.example/terms\">Terms</link> or <link=\"https://a.example/help\">Help</link>");
    PointAt(At(2));
    EXPECT_EQ(links->CurrentLink(), 0);
    EXPECT_EQ(Colours(0, 5), All(kHover, 5));
    EXPECT_EQ(Colours(5, 8), All(kWhite, 8));
    EXPECT_EQ(links->SavedColors().size(), 5u) << "one saved copy per character";

    // Counted before the move so that exactly two pushes can be expected: one restores "Terms",
    // the other colours "Help".
    const int pushes = label->VertexDataUpdates();
    PointAt(At(10));
    EXPECT_EQ(links->CurrentLink(), 1);
    EXPECT_EQ(Colours(0, 5), All(kWhite, 5));
    EXPECT_EQ(Colours(9, 4), All(kHover, 4));
    EXPECT_EQ(label->VertexDataUpdates(), pushes + 2) << "restored and coloured in one frame";

    // Character 7 is the "r" of " or ", which belongs to no link. With nothing highlighted, the
    // saved colours are dropped too.
    PointAt(At(7));
    EXPECT_FALSE(links->isLinkHighlighted());
    EXPECT_EQ(Colours(0, 13), All(kWhite, 13));
    EXPECT_TRUE(links->SavedColors().empty());
}

TEST_F(LinkText, RestoringGivesBackTaggedColours) {
    // "a" is character 0 and "b" character 1. "b" starts out red, so the whole mesh matches again
    // only if each character gets back its own saved colour, not one colour for the link.
    label->SetText("<link=\"https://a.example\">a<color=#FF0000>b</color></link>");
    const std::vector<Color32> before = label->MeshColors();
    PointAt(At(1));
    EXPECT_EQ(Colours(0, 2), All(kHover, 2));
    // The label spans x 200 to 800, so this point lies outside it.
    PointAt({900, 100});
    EXPECT_EQ(label->MeshColors(), before);
}

TEST_F(LinkText, ALinkOfSpacesIsSavedAndRestoredWithoutAnyChange) {
    label->SetText("x<link=\"https://a.example\">   </link>y");
    const std::vector<Color32> before = label->MeshColors();
    PointAt(At(2));
    EXPECT_TRUE(links->isLinkHighlighted());
    // The three spaces are characters 1 to 3. They are saved like others, but hovering leaves
    // their vertices unchanged.
    EXPECT_EQ(links->SavedColors().size(), 3u);
    EXPECT_EQ(label->MeshColors(), before);
    PointAt(At(0));
    EXPECT_EQ(label->MeshColors(), before);
}

TEST_F(LinkText, WithoutHoverColourTheLinkIsOnlyTracked) {
    links->doesColorChangeOnHover = false;
    label->SetText("<link=\"https://a.example\">Terms</link>");
    const std::vector<Color32> before = label->MeshColors();
    PointAt(At(1));
    EXPECT_EQ(links->CurrentLink(), 0);
    EXPECT_EQ(label->MeshColors(), before);
}

TEST_F(LinkText, AHighlightSurvivesTheTextChangingUnderIt) {
    label->SetText("<link=\"https://a.example\">A long link text</link>");
    PointAt(At(10));
    // The highlight was made over 16 characters and the new text has 2. Leaving the link must not
    // write the colours of characters that are gone into the shorter mesh.
    label->SetText("<link=\"https://a.example\">ab</link>");
    PointAt({900, 100});
    EXPECT_FALSE(links->isLinkHighlighted());
    EXPECT_EQ(Colours(0, 2), All(kWhite, 2));
}

TEST_F(LinkText, AClickOpensWebAndMailLinksOnly) {
    struct Case {
        const char* id;
        bool opened;
    };
    for (Case c : {Case{"https://pay.example/deposit?amount=5", true}, Case{"mailto:support@velmora.example", true},
                   Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false}}) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so that a warning found below comes from this click.
        device.Log().Clear();
        const std::size_t before = Opened().size();
        label->SetText(std::string("Open <link=\"") + c.id + "\">this</link>");
        // "Open " takes characters 0 to 4, so character 6 is the "h" of "this".
        driver.ClickAt(At(6));
        ASSERT_EQ(Opened().size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(Opened().back(), c.id);
        } else {
            EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "Refused to open"));
        }
    }
    driver.ClickAt(At(1));
    // The two are the https and the mailto case.
    EXPECT_EQ(Opened().size(), 2u) << "a click beside the link opens nothing";
}

}  // namespace
