/*
 * After the base handling, a GameStartUiEventArgs sent by a StartGameSubwindow opens GameLobby
 * with that event's config.
 */
#include "client/ui/lobby/MenuWindow.h"

#include "client/ui/lobby/GameLobby.h"
#include "client/ui/framework/GameStartUiEventArgs.h"
#include "client/ui/lobby/StartGameSubwindow.h"

void MenuWindow::OnItemCustom(const UiEventArgs& args) {
    UiWindow::OnItemCustom(args);
    const auto* start = dynamic_cast<const GameStartUiEventArgs*>(&args);
    if (start && dynamic_cast<StartGameSubwindow*>(args.Sender.Get())) Show<GameLobby>(start->Config);
}
