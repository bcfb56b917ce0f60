#include "client/plopwood/ExitButton.h"

#include "engine/GameObject.h"

void ExitButton::OpenPanel() {
    if (engine::GameObject* panel = Panel.Get()) panel->SetActive(true);
}
