/*
 * Describes one shot fully enough for another client to replay it and then check the outcome.
 * LaunchBallSend fills it, ToString and FromString carry it as JSON, and RunReplays applies the
 * score and time, flies the ball along the path and compares board sums.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/plopwood/MessageText.h"
#include "engine/json/Field.h"

// Event 4: a launch, its board-relative flight path (ending at the target cell's centre), the
// target cell, and the sender's score, seconds left and board sum at the launch.
struct LaunchBallObject {
    int playerId = 0;
    std::vector<MessageText::WirePosition> path;
    int row = 0;
    int column = 0;
    int score = 0;
    int time = 0;
    // RunReplays compares this with its own board's sum one frame after starting the replay; a
    // difference makes it ask for the whole board.
    int boardHash = 0;

    // Narrows each point from double to float, keeping the order; an empty path gives an empty
    // list.
    std::vector<engine::Vec3> Points() const {
        std::vector<engine::Vec3> points;
        for (const auto& p : path) points.push_back(p.ToVec3());
        return points;
    }

    static constexpr auto JsonFields() {
        using R = LaunchBallObject;
        using engine::json::Field;
        return std::tuple{Field{"playerId", &R::playerId},  Field{"path", &R::path},   Field{"row", &R::row},
                          Field{"column", &R::column},      Field{"score", &R::score}, Field{"time", &R::time},
                          Field{"boardHash", &R::boardHash}};
    }
    std::string ToString() const {
        return MessageText()
            .Int("playerId", playerId)
            .Path("path", Points())
            .Int("row", row)
            .Int("column", column)
            .Int("score", score)
            .Int("time", time)
            .Int("boardHash", boardHash)
            .Take();
    }
    static std::optional<LaunchBallObject> FromString(std::string_view text, std::string* error = nullptr) {
        return MessageText::Read<LaunchBallObject>(text, error);
    }
};
