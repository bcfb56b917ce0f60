/*
 * Declares the box whose cards are refreshed on every Show and whose close button leads to Close
 * through OnClick.
 */
#pragma once

#include <any>
#include <vector>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

class QuestItem;

// The daily quest and the social-account quest, each on its card.
class QuestInfoMessageBox : public BaseMessageBox {
public:
    engine::Ref<QuestItem> FacebookQuestItem;
    engine::Ref<QuestItem> MainQuestItem;
    // The index sets the start delay in the opening animation; null entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> AnimatedObjects;
    engine::Ref<engine::ui::Button> CloseButton;

    void Show(std::any data) override;
    void OnClick() { Close(); }

protected:
    void Awake() override;
};
