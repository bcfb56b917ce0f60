#pragma once

#include "client/services/GameSearchSuggestionMessage.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// One row of the play-now list: a suggested open group game, its room size and buy-in.
class SearchedGameItem : public engine::Behaviour {
public:
    engine::Event<const GameSearchSuggestionMessage&> PlayNowClicked;

    // Scene data.
    engine::Ref<engine::ui::Text> _roomSize;
    engine::Ref<engine::ui::Text> _buyIn;
    engine::Ref<engine::ui::Button> _playNowButton;

    // Wires the play-now button; once.
    void Initiate();
    void SetData(const GameSearchSuggestionMessage& gameOptions);
    void PlayNow();
    const GameSearchSuggestionMessage& GameOptions() const { return _gameOptions; }

private:
    GameSearchSuggestionMessage _gameOptions;
    bool _wired = false;
};
