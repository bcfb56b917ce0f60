/*
 * Shows one suggestion and raises PlayNowClicked with it when the row's button is clicked.
 */
#include "client/ui/lobby/SearchedGameItem.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void SearchedGameItem::Initiate() {
    if (_wired) return;
    _wired = true;
    if (_playNowButton) _playNowButton->onClick.AddListener(*this, [this] { PlayNow(); });
}

void SearchedGameItem::SetData(const GameSearchSuggestionMessage& gameOptions) {
    // Kept whole, because a click reports this record and not the label texts, which hold just two
    // of its values.
    _gameOptions = gameOptions;
    if (_roomSize) _roomSize->SetText(std::to_string(gameOptions.RoomSize));
    if (_buyIn) _buyIn->SetText(gameOptions.BuyIn.ToString());
}

void SearchedGameItem::PlayNow() {
    // A copy: a listener may hand the row new data.
    const GameSearchSuggestionMessage chosen = _gameOptions;
    PlayNowClicked.Raise(chosen);
}
