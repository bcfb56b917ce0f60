#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

// A row of a score list: the move number and its score.
class ScoreLine : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> MoveNumber;
    engine::Ref<engine::ui::Text> Score;

    void SetMoveNumber(int value);
    void SetScore(float score);
};
