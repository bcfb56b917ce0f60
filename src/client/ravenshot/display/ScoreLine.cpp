/*
 * Writes a move's number and its score into the row's texts, passing over one that is not set.
 */
#include "client/ravenshot/display/ScoreLine.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

void ScoreLine::SetMoveNumber(int value) {
    if (MoveNumber) MoveNumber->SetText(std::to_string(value));
}

void ScoreLine::SetScore(float score) {
    if (Score) Score->SetText(engine::text::NumberFormat::ToString(score));
}
