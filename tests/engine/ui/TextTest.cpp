/*
 * Checks how a label separates its source text from what it shows. Tags stay in the stored string
 * but are left out of the visible text, the character positions used for finding links, and the
 * mesh. The fixed cell size of the fixture lets the tests work out screen points by hand.
 */
#include "engine/Color32.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Color32;
using engine::ui::Text;

class Label : public uitest::UiTest {
public:
    Label() {
        // 400 x 40 at the screen's centre: x 300..700, y 380..420; cells 10 x 20 at font size 20.
        text = &Rect("Label", nullptr, {0, 0}, {400, 40}).GetGameObject().AddComponent<Text>();
        text->SetFontSize(20);
    }
    Text* text = nullptr;
};

TEST_F(Label, KeepsTagsAndShowsTheVisibleText) {
    text->SetText("Read <b>the</b> <link=\"https://example.test/terms\">terms</link>");
    EXPECT_EQ(text->GetText(), "Read <b>the</b> <link=\"https://example.test/terms\">terms</link>");
    EXPECT_EQ(text->VisibleText(), "Read the terms");
    EXPECT_EQ(driver.ReadText("Label"), "Read the terms");
    ASSERT_EQ(text->Links().size(), 1u);
    EXPECT_EQ(text->Links()[0].id, "https://example.test/terms");
}

TEST_F(Label, FindsTheLinkUnderAScreenPoint) {
    text->SetText("Read <link=\"a\">terms</link>");
    // "terms" takes characters 5..9: x 350..400 on the first line (y 400..420).
    EXPECT_EQ(text->FindLink({375, 410}), 0);
    // x 320 falls on the third character of "Read", which is visible text but belongs to no link,
    // hence -1 and not an index.
    EXPECT_EQ(text->FindLink({320, 410}), -1);
    // y grows upwards, so 390 is still inside the label (380..420) but under the single 20-high
    // line.
    EXPECT_EQ(text->FindLink({375, 390}), -1) << "below the first line";
    EXPECT_EQ(text->FindLink({375, 500}), -1) << "outside the label";
}

TEST_F(Label, MeshColoursFollowTheTextAndItsTags) {
    text->SetColor(engine::Color::White());
    text->SetText("a<color=#FF0000>b</color>");
    // Two visible characters with four vertices each; the tags add none. Indices 0..3 belong to
    // "a" and 4..7 to "b".
    ASSERT_EQ(text->MeshColors().size(), 8u);
    EXPECT_EQ(text->MeshColors()[0], (Color32{255, 255, 255, 255}));
    EXPECT_EQ(text->MeshColors()[4], (Color32{255, 0, 0, 255}));
    // Changing the base colour must reach colours that were already built, here the last vertex of
    // "a".
    text->SetColor(engine::Color::Black());
    EXPECT_EQ(text->MeshColors()[3], (Color32{0, 0, 0, 255}));
}

}  // namespace
