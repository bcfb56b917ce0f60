/*
 * Works out the slide's target from the current rectangles just before each move, then leaves the
 * move to the base class. The position must be set first, because the base passes it on by value.
 * The drop-down button goes when the downward slide begins and returns when the upward one
 * arrives.
 */
#include "client/ui/framework/ShiftingOtherGames.h"

#include "engine/GameObject.h"

float ShiftingOtherGames::HalfParentHeight() const {
    const engine::RectTransform* parent = parentRect.Get();
    return parent ? 0.5f * parent->GetRect().height : 0.0f;
}

void ShiftingOtherGames::Show() {
    const engine::Vec3 here = GetTransform().LocalPosition();
    EndPosition = {here.x, -HalfParentHeight(), here.z};
    ShiftingUIElement::Show();
}

void ShiftingOtherGames::Hide() {
    const engine::Vec3 here = GetTransform().LocalPosition();
    const engine::RectTransform* own = Rect();
    const float ownHeight = own ? own->GetRect().height : 0.0f;
    // With a parent 800 high and a panel 300 high, the panel goes down to -700, against -400 when
    // shown.
    StartPosition = {here.x, -HalfParentHeight() - ownHeight, here.z};
    ShiftingUIElement::Hide();
}

void ShiftingOtherGames::OnStartMoveToStartPosition() { SetDropDownShown(false); }

void ShiftingOtherGames::OnMoveToEndPositionReached() { SetDropDownShown(true); }

void ShiftingOtherGames::SetDropDownShown(bool shown) {
    if (engine::RectTransform* button = DropDownButton.Get()) button->GetGameObject().SetActive(shown);
}
