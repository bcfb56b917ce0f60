#pragma once

#include <memory>

#include "client/services/GameSessionHistoryItem.h"
#include "client/services/GroupGameSessionMessage.h"
#include "client/services/WinningStatus.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

class IShowableManager;

namespace engine {
class Sprite;
}

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// One row of the game history: one finished game. A click opens that game's result table.
class GameStatisticItem : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> _date;
    engine::Ref<engine::ui::Text> _WinState;
    engine::Ref<engine::ui::Image> _winStateBackGround;
    engine::Ref<engine::ui::Image> _winStateCirc;
    engine::Ref<engine::ui::Image> _gameLogo;
    engine::Ref<engine::ui::Text> _gameName;
    engine::Ref<engine::ui::Text> _buyIn;
    engine::Ref<engine::ui::Text> _prize;
    engine::Ref<engine::ui::Text> _profit;
    engine::Ref<engine::ui::Text> _roomSize;
    engine::Ref<engine::ui::Text> _newBalance;
    // The row's own click.
    engine::Ref<engine::ui::Button> _button;

    // Fills the row from the record and keeps its group game; wires the row's click the first time.
    void Initiate(IShowableManager& manager, const GameSessionHistoryItem& record,
                  std::shared_ptr<engine::Sprite> logo);
    static engine::Color GetColorByWinState(WinningStatus status);
    // Shows the result window with this row's group game.
    void OnMouseClick();

    const ::GroupGameSessionMessage& GroupGameSessionMessage() const { return _groupGameSessionMessage; }
    void SetGroupGameSessionMessage(::GroupGameSessionMessage message) {
        _groupGameSessionMessage = std::move(message);
    }

private:
    IShowableManager* _showableManager = nullptr;
    // The manager's object: the manager is used only while it exists.
    engine::Ref<engine::Object> _managerObject;
    ::GroupGameSessionMessage _groupGameSessionMessage;
    bool _wired = false;
};
