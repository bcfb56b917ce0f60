/*
 * Adds up frames and their time until m_refreshTime is reached, then shows their quotient and
 * starts again: 30 frames in 0.5 seconds show as 60.0. The frame that shows the result is not
 * counted itself.
 */
#include "client/devtools/TestFPS.h"

#include "engine/Device.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

void TestFPS::Update() {
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += GetDevice().Time().DeltaTime();
        ++m_frameCounter;
        return;
    }
    m_lastFramerate = static_cast<float>(m_frameCounter) / m_timeCounter;
    m_frameCounter = 0;
    m_timeCounter = 0;
    if (fpsText) fpsText->SetText("FPS " + engine::text::NumberFormat::ToString(m_lastFramerate, "0.0"));
}
