#pragma once

#include <cstdint>
#include <utility>

#include "client/core/SceneType.h"
#include "client/services/GameInfoMessage.h"
#include "client/ui/framework/ShowConfig.h"
#include "engine/Decimal.h"

// The start-game card's search request, handed to the lobby: the game, the table chosen on the
// card and the scene the game starts in.
class GameFindShowConfig : public ShowConfig {
public:
    using ShowConfig::ShowConfig;
    GameFindShowConfig(::ShowType showType, GameInfoMessage gameInfo, engine::Decimal buyIn, std::int32_t roomSize,
                       engine::Decimal prize, SceneType startScene)
        : ShowConfig(showType),
          GameInfo(std::move(gameInfo)),
          BuyIn(buyIn),
          RoomSize(roomSize),
          Prize(prize),
          StartScene(startScene) {}

    GameInfoMessage GameInfo;
    engine::Decimal BuyIn;
    std::int32_t RoomSize = 0;
    engine::Decimal Prize;
    SceneType StartScene = SceneType::Menu;
};
