#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

// A frame-rate counter: every half second the frames counted over the time counted.
class TestFPS : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> fpsText;
    float m_refreshTime = 0.5f;

    float LastFramerate() const { return m_lastFramerate; }

protected:
    void Update() override;

private:
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
};
