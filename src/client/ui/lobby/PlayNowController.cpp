/*
 * Fills a kept pool of rows from the latest suggestions and turns a click on one of them into a
 * GameSelected event. Initiate finds the sliding panel and has to run before ShowOrHide or PlayNow
 * can move it. UpdateList asks CreateGameItem for a row when the pool is short, and that method
 * also ties the row's click to PlayNow. ShowOrHide and PlayNow share the open flag.
 */
#include "client/ui/lobby/PlayNowController.h"

#include <string>

#include "client/ui/framework/ShiftingPlayNow.h"
#include "client/ui/lobby/SearchedGameItem.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void PlayNowController::Initiate() {
    _shiftingPlayNow = GetComponent<ShiftingPlayNow>();
    // A second listener on the button would toggle twice per click and leave the panel as it was.
    if (_wired) return;
    _wired = true;
    if (_showOrHideButton) _showOrHideButton->onClick.AddListener(*this, [this] { ShowOrHide(); });
}

void PlayNowController::UpdateList(const std::vector<GameSearchSuggestionMessage>& gameOptions) {
    if (_gamesCount) _gamesCount->SetText(std::to_string(gameOptions.size()));
    for (std::size_t k = 0; k < gameOptions.size(); ++k) {
        if (k >= _gamesList.size()) {
            SearchedGameItem* created = CreateGameItem();
            if (!created) return;
            _gamesList.emplace_back(created);
        }
        SearchedGameItem* row = _gamesList[k].Get();
        if (!row) continue;
        row->GetGameObject().SetActive(true);
        row->SetData(gameOptions[k]);
    }
    // With five rows kept and three suggestions, the rows at index 3 and 4 are hidden here.
    for (std::size_t k = gameOptions.size(); k < _gamesList.size(); ++k) {
        if (SearchedGameItem* row = _gamesList[k].Get()) row->GetGameObject().SetActive(false);
    }
}

SearchedGameItem* PlayNowController::CreateGameItem() {
    if (!_gameItemTemplate || !_gameItemParent) return nullptr;
    engine::GameObject& object = _gameItemTemplate(*_gameItemParent);
    // UpdateList appends the row after this returns, so the first is numbered 1.
    object.SetName("SearchedGameItem" + std::to_string(_gamesList.size() + 1));
    SearchedGameItem* row = object.GetComponent<SearchedGameItem>();
    if (!row) return nullptr;
    row->Initiate();
    _rowClicks.push_back(
        row->PlayNowClicked.Add([this](const GameSearchSuggestionMessage& chosen) { PlayNow(chosen); }));
    return row;
}

void PlayNowController::ShowOrHide() {
    if (ShiftingPlayNow* panel = _shiftingPlayNow.Get()) {
        if (_isOpen) {
            panel->Hide();
        } else {
            panel->Show();
        }
    }
    _isOpen = !_isOpen;
}

void PlayNowController::PlayNow(const GameSearchSuggestionMessage& gameOptions) {
    if (ShiftingPlayNow* panel = _shiftingPlayNow.Get()) panel->Hide();
    _isOpen = false;
    GameSelected.Raise(gameOptions);
}
