#pragma once

#include <optional>

#include "client/core/SceneManager.h"
#include "client/services/AbandonGameResponseMessage.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

// The bubble-shooter game scene's manager: the abandon confirmation, the abandon of a group game
// on the platform, and the close back to the menu.
class PlopwoodGameSceneManager : public SceneManager {
public:
    engine::Ref<engine::ui::Button> _abandonButton;
    engine::Ref<engine::GameObject> AbandonMessage;
    engine::Ref<engine::ui::Button> abandonYesButton;
    engine::Ref<engine::ui::Button> abandonNoButton;
    engine::Ref<engine::ui::Button> exitButton;
    engine::Ref<engine::GameObject> LoadingBar;
    bool _closeing = false;

    void Init() override;
    void OnAbandonClicked();
    void OnAbandonYesClicked();
    void OnAbandonNoClicked();
    void OnExitClicked();
    void OnGameEnd(bool abandon);
    void OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>& reply);
    void Close();
    bool Closed() const { return _closed; }

protected:
    void Start() override;

private:
    bool _closed = false;
};
