#pragma once

#include <string>

#include "client/services/GameOptionsResponse.h"
#include "client/services/ResponseData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/UiItemBase.h"

// The catalogue grid of the main window. For now it knows whether it is open and fetches the
// default game's options for the first card; the tiles and pages come with the grid's screens.
class OtherGameSubwindow : public UiItemBase {
public:
    // Marks the grid closed.
    void ResetWindow() { _isOpen = false; }
    bool IsOpen() const { return _isOpen; }

    // Loading popup on top, the game noted as the session's suggestion, then its options (real
    // money) to callback. Runs on the grid, which the scene leaves active.
    void SwitchFirstTimeToBrixelGame(const std::string& gameId, ReplyCallback<ResponseData<GameOptionsResponse>> callback);

private:
    bool _isOpen = false;
};
