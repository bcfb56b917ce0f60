/*
 * Fills a board's player panel by matching the board's playerId against the sessions of the
 * game-start record, and switches the disconnect note on request.
 */
#include "client/brixel/PlayerUI.h"

#include <memory>

#include "client/brixel/GameBoard.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PlayerUI::Initialize() {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    GameBoard* board = myBoard.Get();
    // Needs the data manager, its record and the board to be there already; a call made earlier
    // changes nothing and is not retried here.
    if (!data || !data->InitGame || !board) return;
    for (const auto& session : data->InitGame->UsersSessions) {
        if (!session || session->Index != board->playerId) continue;
        if (engine::ui::Text* name = playerName.Get()) name->SetText(session->PlayerName);
        engine::ui::Image* image = playerImage.Get();
        if (image && !session->PlayerImage.empty()) {
            // A picture that does not decode leaves the panel's own one.
            if (auto picture = engine::Texture::Decode(session->PlayerImage)) {
                image->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*picture))));
            }
        }
        // The first session with the board's index ends the search, so a later one with the same
        // index is ignored.
        return;
    }
}

void PlayerUI::SetDisconnected(bool disconnected) {
    if (engine::GameObject* note = disconnectedMessage.Get()) note->SetActive(disconnected);
}
