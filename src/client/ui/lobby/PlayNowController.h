#pragma once

#include <functional>
#include <vector>

#include "client/services/GameSearchSuggestionMessage.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class SearchedGameItem;
class ShiftingPlayNow;

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The lobby's slide-out list of suggested open group games, with their count. Rows are made as
// the list grows and kept: a shorter list hides the surplus. Choosing a row closes the panel and
// reports the suggestion.
class PlayNowController : public engine::Behaviour {
public:
    // Makes a row under the given parent; its object carries a SearchedGameItem.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    engine::Event<const GameSearchSuggestionMessage&> GameSelected;

    // Scene data.
    engine::Ref<engine::ui::Text> _gamesCount;
    engine::Ref<engine::GameObject> _gameItemParent;
    Template _gameItemTemplate;
    // The panel's open/close control.
    engine::Ref<engine::ui::Button> _showOrHideButton;

    // By the lobby's initiation.
    void Initiate();
    void UpdateList(const std::vector<GameSearchSuggestionMessage>& gameOptions);
    void ShowOrHide();
    void PlayNow(const GameSearchSuggestionMessage& gameOptions);
    SearchedGameItem* CreateGameItem();

    bool IsOpen() const { return _isOpen; }
    const std::vector<engine::Ref<SearchedGameItem>>& Rows() const { return _gamesList; }

private:
    std::vector<engine::Ref<SearchedGameItem>> _gamesList;
    std::vector<engine::Subscription> _rowClicks;
    engine::Ref<ShiftingPlayNow> _shiftingPlayNow;
    bool _isOpen = false;
    bool _wired = false;
};
