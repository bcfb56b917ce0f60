/*
 * Fills a reward's icon and number and runs its countdown. The countdown starts from the number
 * the text shows, not from Value, and rewrites the text frame by frame until it reads 0.
 */
#include "client/ravenshot/display/Reward.h"

#include <charconv>

#include "engine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Reward::Init(RewardType type, std::int32_t value) {
    Type = type;
    Value = value;
    const auto index = static_cast<std::size_t>(type);
    if (Icon && index < RewardIcons.size()) Icon->SetSprite(RewardIcons[index]);
    if (ValueText) ValueText->SetText(std::to_string(value));
}

void Reward::Init(std::shared_ptr<engine::Sprite> icon, const std::string& value) {
    if (Icon) Icon->SetSprite(std::move(icon));
    if (ValueText) ValueText->SetText(value);
}

// From 12 the steps give 10, 8, 7, 6, 5, 4 and then 3, 2, 1, 0. Integer division makes the fifth 0
// below 5, which is why small values need the step of 1 to reach 0.
std::int64_t Reward::StepTowardZero(std::int64_t value) {
    if (value >= -4 && value <= 4) return value > 0 ? value - 1 : (value < 0 ? value + 1 : 0);
    return value - value / 5;
}

std::int64_t Reward::ShownNumber(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

void Reward::Spend() {
    // Two routines would both write the same text, so a running one is stopped first.
    if (_spend.Running()) StopTask(_spend);
    _spend = StartTask(SpendRoutine());
}

engine::Task Reward::SpendRoutine() {
    std::int64_t shown = ShownNumber(ValueText ? ValueText->GetText() : std::string());
    while (shown != 0) {
        co_await engine::EndOfFrame{};
        shown = StepTowardZero(shown);
        if (ValueText) ValueText->SetText(std::to_string(shown));
        if (shown != 0) co_await engine::NextFrame();
    }
    if (ValueText) ValueText->SetText("0");
}
