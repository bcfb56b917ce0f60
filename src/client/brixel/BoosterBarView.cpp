/*
 * Keeps the booster buttons and count labels in step with the bar of the assigned board by polling
 * it on every Update, and passes presses on to the scene. Both arrays are indexed by the booster
 * type's numeric value, and a board, scene, button or label that is absent is skipped.
 */
#include "client/brixel/BoosterBarView.h"

#include "client/brixel/GameBoard.h"
#include "client/brixel/GameScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kits/match3/BoosterBar.h"

using kit::match3::BoosterType;

void BoosterBarView::Start() {
    for (std::size_t i = 0; i < kKinds; ++i) {
        if (engine::ui::Button* button = buttons[i].Get()) {
            const auto type = static_cast<BoosterType>(i);
            button->onClick.AddListener(*this, [this, type] { OnBoosterButtonPressed(type); });
        }
    }
    Update();
}

void BoosterBarView::Update() {
    GameBoard* own = board.Get();
    kit::match3::BoosterBar* bar = own ? own->boosterBar.Get() : nullptr;
    if (!bar) return;
    for (std::size_t i = 0; i < kKinds; ++i) {
        const kit::match3::BuyBoosterButton& data = bar->Button(static_cast<BoosterType>(i));
        // Set only on a difference, so an unchanged label is left alone.
        if (engine::ui::Text* text = amounts[i].Get(); text && text->GetText() != data.amountText) {
            text->SetText(data.amountText);
        }
        if (engine::ui::Button* button = buttons[i].Get(); button && button->Interactable() != data.available) {
            button->SetInteractable(data.available);
        }
    }
}

void BoosterBarView::OnBoosterButtonPressed(BoosterType type) {
    GameBoard* own = board.Get();
    kit::match3::BoosterBar* bar = own ? own->boosterBar.Get() : nullptr;
    // Asked of the bar again, since the button shows the state of the last Update.
    if (!bar || !bar->Button(type).available) return;
    if (GameScene* owner = scene.Get()) owner->EnableBoosterMode(type);
}
