/*
 * Switches two arrow objects in opposition: up as the slide back begins, down once the end
 * position is reached.
 */
#include "client/ui/framework/ShiftingPlayNow.h"

void ShiftingPlayNow::OnStartMoveToStartPosition() { PointUp(true); }

void ShiftingPlayNow::OnMoveToEndPositionReached() { PointUp(false); }

void ShiftingPlayNow::PointUp(bool up) {
    if (engine::GameObject* arrow = ArrowUP.Get()) arrow->SetActive(up);
    if (engine::GameObject* arrow = ArrowDown.Get()) arrow->SetActive(!up);
}
