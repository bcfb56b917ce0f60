/*
 * Shows one game's instruction picture, which it takes from the game's tile in the catalogue grid.
 * Show puts up the loader and starts a task that waits for the grid, finds the tile and swaps the
 * loader for the picture.
 */
#include "client/ui/lobby/HowToPlayWindow.h"

#include <utility>

#include "client/ui/lobby/GameItem.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void HowToPlayWindow::Initiate() {
    if (_wired) return;
    _wired = true;
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Hide(); });
}

void HowToPlayWindow::Show(OtherGameSubwindow& otherGamesSubWindow, std::string gameId) {
    GetGameObject().SetActive(true);
    if (MainImage) MainImage->GetGameObject().SetActive(false);
    if (Loader) Loader->SetActive(true);
    // A wait left from an earlier Show is ended first, or it could later put the other game's
    // picture over this one.
    StopTask(_showing);
    _showing = StartTask(ShowWhenReady(engine::Ref<OtherGameSubwindow>(&otherGamesSubWindow), std::move(gameId)));
}

void HowToPlayWindow::Hide() { GetGameObject().SetActive(false); }

engine::Task HowToPlayWindow::ShowWhenReady(engine::Ref<OtherGameSubwindow> grid, std::string gameId) {
    while (grid && !grid->IsReady()) co_await engine::Seconds(1.0);
    // The grid is tested again because it can go during a wait; that ends the loop too and is
    // logged like a missing tile.
    GameItem* tile = grid ? grid->GetGameById(gameId) : nullptr;
    if (!tile) {
        // Nothing to show: the loader stays, as for a picture that never came.
        GetDevice().Log().Warning("HowToPlayWindow :: no tile for the game " + gameId + ".");
        co_return;
    }
    if (MainImage) {
        MainImage->SetSprite(tile->HowToPlay);
        MainImage->GetGameObject().SetActive(true);
    }
    if (Loader) Loader->SetActive(false);
}
