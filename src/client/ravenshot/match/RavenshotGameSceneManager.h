#pragma once

#include <optional>

#include "client/core/SceneManager.h"
#include "client/services/AbandonGameResponseMessage.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

// The match scene's platform manager: the abandon of a room match (one request however often it
// is pressed) and the close, which always ends in the platform's menu.
class RavenshotGameSceneManager : public SceneManager {
public:
    engine::Ref<engine::GameObject> BlackScreen;
    engine::Ref<engine::GameObject> AbandonMessage;
    engine::Ref<engine::GameObject> LoadingBar;
    // The match screen's abandon control and the confirmation's two answers.
    engine::Ref<engine::ui::Button> AbandonButton;
    engine::Ref<engine::ui::Button> AbandonYesButton;
    engine::Ref<engine::ui::Button> AbandonNoButton;

    void Init() override;
    void OnAbandonClicked();
    void OnAbandonYesClicked();
    void OnAbandonNoClicked();
    void OnGameEnd(bool abandon);
    void OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>& reply);
    void Close();

    bool Closing() const { return _closeing; }
    int AbandonRequests() const { return _abandonRequests; }

protected:
    void Start() override;

private:
    bool _closeing = false;
    int _abandonRequests = 0;
};
