/*
 * Carries a game's record and pictures to the card, where StartGameSubwindow::Show recognises this
 * type by a dynamic cast.
 */
#pragma once

#include <memory>
#include <utility>

#include "client/services/GameInfoMessage.h"
#include "client/ui/framework/ShowConfig.h"
#include "engine/image/Sprite.h"

// Opens the start-game card on a game: its catalogue entry and pictures.
class StartGameShowConfig : public ShowConfig {
public:
    StartGameShowConfig(::ShowType showType, GameInfoMessage gameInfo, std::shared_ptr<engine::Sprite> logo,
                        std::shared_ptr<engine::Sprite> howToPlay)
        : ShowConfig(showType),
          GameInfo(std::move(gameInfo)),
          Logo(std::move(logo)),
          HowToPlayImage(std::move(howToPlay)) {}

    GameInfoMessage GameInfo;
    // Shared ownership keeps the picture alive at least as long as this config.
    std::shared_ptr<engine::Sprite> Logo;
    std::shared_ptr<engine::Sprite> HowToPlayImage;
};
