/*
 * Logs one number formatted in several ways at start, then lets two keys stop and restart the
 * game's time. FormattingLines builds the lines without touching the device, so they can be
 * compared without running the behaviour.
 */
#include "client/devtools/TimeScaleTester.h"

#include <cmath>

#include "client/ravenshot/common/CommonUtils.h"
#include "engine/Device.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Input.h"

using engine::text::NumberFormat;

std::vector<std::string> TimeScaleTester::FormattingLines() {
    const float v = 9.652652f;
    // 9.652652 times 100 is about 965.27, cut to 965, so t is 9.65; the cast to double comes
    // before the division.
    const double t = std::trunc(static_cast<double>(v * 100.0f)) / 100.0;
    const float truncated = CommonUtils::Truncate(v, 2);
    return {
        "ToString() " + NumberFormat::ToString(v),
        "ToString(\"#,##\") " + NumberFormat::ToString(v, "#,##"),
        "Truncate + ToString() " + NumberFormat::ToString(t),
        "Truncate + ToString({0:N2}%) " + NumberFormat::Compose("{0:N2}%", t),
        "my truncate " + NumberFormat::ToString(truncated),
        NumberFormat::ToString(truncated * 10000.0f),
    };
}

void TimeScaleTester::Start() {
    for (const std::string& line : FormattingLines()) GetDevice().Log().Info(line);
}

void TimeScaleTester::Update() {
    // S is tested first, so it wins when both keys go down in one frame.
    if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::S)) {
        GetDevice().Log().Info("setting timescale to 0");
        GetDevice().Time().SetTimeScale(0);
    } else if (engine::ui::Input::GetKeyDown(engine::ui::KeyCode::D)) {
        GetDevice().Log().Info("setting timescale to 1");
        GetDevice().Time().SetTimeScale(1);
    }
}
