#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "kits/bubble/Ball.h"
#include "kits/bubble/ItemColor.h"
#include "kits/bubble/Square.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

class PlayerObject;

// The local board's aim: a ray from the launcher ball towards the pointer, reflected off the side
// walls and stopped at the first ball, and two more rays offset by part of a ball's width, whose
// shorter path picks the cell beside the ball hit first. World positions.
class PlayerIndicator : public engine::Behaviour {
public:
    static constexpr int kMaxWallHits = 5;
    static constexpr float kRayLength = 1000.0f;
    static constexpr float kWallShare = 0.95f;

    float ballScale = 0.45f;
    bool showHelpLines = false;
    engine::Ref<PlayerObject> playerObject;
    engine::Ref<engine::GameObject> finalIndicaotor;
    int hitLayer = engine::LayerMask::kEverything;
    bool IsOn = false;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::LineRenderer> lineRendererRight;
    engine::Ref<engine::LineRenderer> lineRendererLeft;
    std::shared_ptr<kit::bubble::Ball> catapultBall;
    kit::bubble::Square* targetSquare = nullptr;
    std::optional<std::vector<engine::Vec3>> targetPath;
    int pathPointsSize = 0;

    void TurnOn();
    void TurnOff();
    // One aim update towards the pointer's world point.
    void SetDirection(engine::Vec2 end);
    // One ray with its reflections from the path's last point; none when it ends on no ball.
    std::optional<std::vector<engine::Vec3>> FindPath(std::vector<engine::Vec3> points, engine::Vec3 end,
                                                      engine::LineRenderer* line, kit::bubble::Square*& hitCell);
    static float CalculateDistance(const std::vector<engine::Vec3>& points);
    void CalculateFinalPosition(engine::Vec3 touch, kit::bubble::Square* hitCell);
    static void DrawLine(engine::LineRenderer* line, const std::vector<engine::Vec3>& points);
    std::optional<std::vector<engine::Vec3>> GetPath(kit::bubble::Square*& square) const;
    void SetNewCatapult(std::shared_ptr<kit::bubble::Ball> ball) { catapultBall = std::move(ball); }
    static engine::Color ItemColorToColor(kit::bubble::ItemColor color);

protected:
    void Start() override;

private:
    engine::Vec3 BallWorld(const kit::bubble::Ball& ball) const;
    engine::Vec3 CellWorld(const kit::bubble::Square& cell) const;
    void HideMarker();

    int _borderLayer = -1;
    int _ballLayer = -1;
};
