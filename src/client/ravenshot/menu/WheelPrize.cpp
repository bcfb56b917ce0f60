/*
 * Fills in the prize's icon, tint and value text once at start, skipping references that are not
 * set.
 */
#include "client/ravenshot/menu/WheelPrize.h"

#include <cmath>

#include "client/ravenshot/common/CommonUtils.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string WheelPrize::ValueString(float value) {
    // The pattern "### ### ###": three groups of three with a space between; digits beyond nine
    // stay in the first group.
    const long long whole = std::llround(value);
    std::string digits = whole == 0 ? "" : std::to_string(std::llabs(whole));
    std::string text;
    // Groups are cut from the right, so 1234567 becomes "1 234 567". Values under a million leave
    // empty groups whose separators stay in front, which is why the text goes through
    // RemoveEmptySpaces at the end.
    for (int group = 0; group < 3; ++group) {
        std::string part;
        if (group < 2) {
            const std::size_t take = std::min<std::size_t>(3, digits.size());
            part = digits.substr(digits.size() - take);
            digits.erase(digits.size() - take);
        } else {
            part = digits;
        }
        text = (group < 2 ? " " : "") + part + text;
    }
    if (whole < 0) text = "-" + text;
    return CommonUtils::RemoveEmptySpaces(text);
}

void WheelPrize::Start() {
    if (IconImage) IconImage->SetSprite(Sprite);
    if (BackgroundImage) BackgroundImage->SetColor(Tint);
    if (ValueText) ValueText->SetText(ValueString(Value));
}
