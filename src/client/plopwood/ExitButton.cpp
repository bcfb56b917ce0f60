/*
 * On start it hooks the click of the button on its own object; each click activates the panel, if
 * set.
 */
#include "client/plopwood/ExitButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void ExitButton::Start() {
    if (engine::ui::Button* button = GetGameObject().GetComponent<engine::ui::Button>()) {
        button->onClick.AddListener(*this, [this] { OpenPanel(); });
    }
}

void ExitButton::OpenPanel() {
    if (engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
}
