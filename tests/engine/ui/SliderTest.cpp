/*
 * Checks a slider from both sides: values set from code and values chosen with the pointer. The
 * fixture records change notifications in a list, so a test can tell a silent change from an
 * announced one.
 */
#include <cmath>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::Slider;

// A 400-wide slider from 0 to 10 at the screen's centre (x 300..700), with a fill.
class Sliders : public uitest::UiTest {
public:
    Sliders() {
        engine::GameObject& object = AddImage("Volume", nullptr, {0, 0}, {400, 40}).GetGameObject();
        slider = &object.AddComponent<Slider>();
        fill = &Rect("Fill", &object, {0, 0}, {0, 0});
        slider->SetFillRect(fill);
        slider->SetMaxValue(10);
        // The listener is added last, so nothing the set-up does to the slider can appear in the
        // list.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    engine::RectTransform* fill = nullptr;
    std::vector<float> values;
};

TEST_F(Sliders, ValuesAreClampedRoundedAndNotified) {
    slider->SetValue(12);
    slider->SetValue(-1);
    // NaN leaves no entry in the list: the notifications go straight from 0 to the rounded 4.
    slider->SetValue(std::nanf(""));
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(values, (std::vector<float>{10, 0, 4}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);
    // The fill is driven through its anchor: 7 of 10 puts the right anchor at 0.7, and 0.7 of the
    // 400-wide slider is 280.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->Size().x, 280.0f);
}

TEST_F(Sliders, PressingAndDraggingFollowThePointer) {
    driver.ClickAt({400, 400});
    // The press alone sets the value: (400 - 300) / 400 = 0.25 of the range, which is 2.5.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    // The drag ends 100 pixels beyond the right edge, so the value has to stop at the maximum.
    driver.Drag({400, 400}, {800, 400}, 4);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    slider->SetInteractable(false);
    // The left edge would give 0 if the press still counted.
    driver.ClickAt({300, 400});
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

}  // namespace
