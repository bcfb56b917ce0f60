#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/hosting/GamesWinningStatus.h"
#include "client/services/GroupGameUserSessionMessage.h"
#include "engine/Behaviour.h"
#include "engine/Decimal.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One player's row of a result table.
class TableItem : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> Rank;
    engine::Ref<engine::ui::Text> UserName;
    engine::Ref<engine::ui::Text> Score;
    engine::Ref<engine::ui::Text> Prize;
    engine::Ref<engine::ui::Text> GameEnd;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::Image> CurrentUser;

    // Tied players all take place 1. A player without a picture, or whose country has no flag,
    // shows the row without that image.
    void Initiate(int rank, const GroupGameUserSessionMessage& user, const engine::Decimal& prize,
                  std::int32_t roomSize, std::shared_ptr<const engine::Sprite> flag);
    // The player's share of the table's prize as decimal text: all of it for a win, an equal share
    // of numOfTie for a tie, 0 otherwise.
    static std::string CalculatePrize(const engine::Decimal& totalPrize, GamesWinningStatus status,
                                      std::int32_t numOfTie);
};
