/*
 * Checks how an input field turns clicks, keys and text set from code into its value, its label
 * and its two events. The fixture's listeners append to changes and ends, so a test can compare
 * the full sequence of notifications and not just the final text. Some tests use driver.Type,
 * which runs a whole edit from focus to end; others click and queue events themselves, and then
 * need a Step before the result can be read. The parameterised suite at the end runs the content
 * filters through both typing and SetText.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::InputField;
using Type = InputField::ContentType;

class Field : public uitest::UiTest {
public:
    Field() {
        engine::GameObject& object = AddImage("Name", nullptr, {0, 0}, {300, 60}).GetGameObject();
        field = &object.AddComponent<InputField>();
        label = &Rect("Label", &object, {0, 0}, {300, 60}).GetGameObject().AddComponent<engine::ui::Text>();
        // The label covers the whole field, so it is taken out of hit testing to leave the field's
        // own image as what the pointer meets.
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
    }

    InputField* field = nullptr;
    engine::ui::Text* label = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(Field, TypingChangesPerCharacterAndEndsOnce) {
    driver.Type("Name", "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc"}));
    // Type has ended the edit by the time it returns, hence one end event and no focus left.
    EXPECT_EQ(ends, std::vector<std::string>{"abc"});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->GetText(), "abc");
}

TEST_F(Field, FocusSelectsAllSoTypingReplacesAndBackspaceClears) {
    field->SetText("old");
    // Setting the text from code has just raised a change, which must not be mixed with those of
    // the typing below.
    changes.clear();
    driver.Type("Name", "n");
    EXPECT_EQ(field->GetText(), "n");
    // This click focuses the field again and selects the "n", so a single Backspace empties it.
    // The field stays focused afterwards: "xy" is typed with nothing selected, and the second
    // Backspace takes off just the "y".
    driver.Click("Name");
    Events().TapKey(engine::ui::KeyCode::Backspace);
    driver.Step();
    EXPECT_EQ(field->GetText(), "");
    Events().TypeText("xy");
    driver.Step();
    Events().TapKey(engine::ui::KeyCode::Backspace);
    driver.Step(2);
    EXPECT_EQ(changes, (std::vector<std::string>{"n", "", "x", "xy", "x"}));
}

TEST_F(Field, SettingFromCodeRaisesOnlyOnChange) {
    field->SetText("hello");
    // Setting an equal text raises nothing, so "hello" is recorded once.
    field->SetText("hello");
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ(changes, std::vector<std::string>{"hello"});
    EXPECT_EQ(field->GetText(), "quiet");
    EXPECT_TRUE(ends.empty());
}

TEST_F(Field, ClickingElsewhereEndsTheEdit) {
    driver.Click("Name");
    Events().TypeText("hi");
    driver.Step();
    // The field spans x 350 to 650 and y 370 to 430 on the 1000 x 800 screen, so this point near
    // the lower-left corner is well outside it.
    driver.ClickAt({10, 10});
    EXPECT_EQ(ends, std::vector<std::string>{"hi"});
}

TEST_F(Field, HidingTheWindowEndsTheEditButDestroyingItDoesNot) {
    driver.Click("Name");
    Events().TypeText("a");
    driver.Step();
    // Deactivating ends the edit at once, without a frame between. Reactivating does not bring the
    // focus back, which is why the field is clicked again before the second half.
    field->GetGameObject().SetActive(false);
    field->GetGameObject().SetActive(true);
    EXPECT_EQ(ends, std::vector<std::string>{"a"});
    driver.Click("Name");
    device.Destroy(&field->GetGameObject());
    driver.Step();
    // Still the one end from hiding: an edit cut short by destruction raises no event.
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Field, ACoveredOrDisabledFieldTakesNoTyping) {
    field->SetInteractable(false);
    EXPECT_THROW(driver.Type("Name", "x"), engine::ui::DriverError);
    field->SetInteractable(true);
    // Added after the field, so it lies on top and takes the click that would have given the
    // focus.
    AddImage("Cover", nullptr, {0, 0}, {1000, 800});
    EXPECT_THROW(driver.Type("Name", "x"), engine::ui::DriverError);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Field, CharacterLimitCountsUtf16Units) {
    field->SetCharacterLimit(3);
    driver.Type("Name", "abcd");
    EXPECT_EQ(field->GetText(), "abc");
    // The "d" over the limit is dropped without a change event.
    EXPECT_EQ(changes.size(), 3u);
    field->SetText("\xF0\x9F\x98\x80xy");  // an emoji takes two units
    // The emoji's two units and the "x" fill the limit of 3, so the "y" goes. Counting UTF-8 bytes
    // would give a different cut, as the emoji alone takes four.
    EXPECT_EQ(field->GetText(), "\xF0\x9F\x98\x80x");
}

TEST_F(Field, PasswordsShowMasked) {
    field->SetContentType(Type::Password);
    driver.Type("Name", "s3cr\xC3\xA9t");
    EXPECT_EQ(field->GetText(), "s3cr\xC3\xA9t");
    // One asterisk per character, not per byte: the accented letter takes two bytes, so the text
    // is 7 bytes but 6 characters.
    EXPECT_EQ(label->GetText(), "******");
    // For an input field the driver returns the real value, not the mask on the label.
    EXPECT_EQ(driver.ReadText("Name"), "s3cr\xC3\xA9t");
}

struct FilterCase {
    // Used as the suffix of the test's name, so it must be unique in the suite and hold only
    // letters and digits.
    const char* name;
    Type type;
    std::string typed;
    std::string kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class ContentFilter : public Field, public testing::WithParamInterface<FilterCase> {};

// Typed into the field and set from code alike.
TEST_P(ContentFilter, KeepsOnlyWhatTheTypeAllows) {
    const FilterCase& c = GetParam();
    field->SetContentType(c.type);
    field->SetText(c.typed);
    EXPECT_EQ(field->GetText(), c.kept);
    // Emptied first, so that the second check can't pass on text left over from SetText.
    field->SetText("");
    driver.Type("Name", c.typed);
    EXPECT_EQ(field->GetText(), c.kept);
}

// A filter drops what does not fit and keeps the rest. For the integer "-12-3.4a", the leading
// minus stays while the later one, the dot and the letter go, leaving "-1234". The name filter
// also rewrites: it drops the leading space, joins the double one, fixes the capitals and keeps
// one apostrophe. Some literals are split because a hex escape takes in every hex digit that
// follows, so "\xFFb" in one piece would swallow the "b".
INSTANTIATE_TEST_SUITE_P(Types, ContentFilter,
                         testing::Values(FilterCase{"StandardDropsControls", Type::Standard, "a b\tc\nd", "a bcd"},
                                         FilterCase{"Integer", Type::IntegerNumber, "-12-3.4a", "-1234"},
                                         FilterCase{"Decimal", Type::DecimalNumber, "-1.2.3-", "-1.23"},
                                         FilterCase{"Alphanumeric", Type::Alphanumeric, "ab_1 C-\xC3\xA9", "ab1C"},
                                         FilterCase{"Name", Type::Name, " jOHN  o'neil's", "John O'neils"},
                                         FilterCase{"Email", Type::EmailAddress, "a..b@c@d.e f+", "a.b@cd.ef+"},
                                         FilterCase{"Pin", Type::Pin, "-12a34", "1234"},
                                         FilterCase{"InvalidBytesBecomeReplacement", Type::Standard,
                                                    "a\xFF"
                                                    "b",
                                                    "a\xEF\xBF\xBD"
                                                    "b"},
                                         // A cut-off sequence is one replacement per byte; an encoded surrogate is one.
                                         FilterCase{"CutOffAndSurrogateBecomeReplacements", Type::Standard,
                                                    "\xE2\x82"
                                                    "a\xED\xA0\x80",
                                                    "\xEF\xBF\xBD\xEF\xBF\xBD"
                                                    "a\xEF\xBF\xBD"}),
                         [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

}  // namespace
