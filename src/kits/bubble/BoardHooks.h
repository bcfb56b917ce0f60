#pragma once

#include <memory>
#include <string>

#include "engine/Vec2.h"
#include "kits/bubble/ItemColor.h"

namespace kit::bubble {

class Ball;

// What a board of the kit asks of the game that hosts it: which board it is, its seeds, its
// expected start colours, and where it reports new balls, attachments and score changes.
class BoardHooks {
public:
    virtual ~BoardHooks() = default;

    // The board that takes input on this device: its balls attach by themselves and it draws its
    // own new balls; every other board replays what its owner reports.
    virtual bool IsLocalBoard() const = 0;
    // Reseeds the generator for the board's next random colour.
    virtual void ConsumeSeed() = 0;
    // The colours of a replayed board's start balls (random: drawn).
    virtual ItemColor ExpectedBasketColor() const { return ItemColor::random; }
    virtual ItemColor ExpectedLauncherColor() const { return ItemColor::random; }
    // A new next ball at that board-relative position; transmit for a local ball past the start.
    virtual void CreateBasketBall(const std::shared_ptr<Ball>& ball, engine::Vec2 position, bool transmit) = 0;
    // The local board's ball attached to the grid cell.
    virtual void ConnectBall(int row, int col) = 0;
    virtual void SetScore(int score) = 0;
    // The level text of that level; "" when there is none.
    virtual std::string LevelText(int level) = 0;
    // A local launch may play its sound.
    virtual void LaunchSound() {}
};

}  // namespace kit::bubble
