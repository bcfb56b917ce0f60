/*
 * Turns a pointer position into a shot: the path the launcher ball would fly and the free cell it
 * would land in. SetDirection does one update by running FindPath three times, from the ball's
 * centre and from either side of it, and passes the end of the shorter side ray to
 * CalculateFinalPosition. The centre ray gives targetPath, the side rays give targetSquare, and a
 * shot needs both. The rays hit colliders, so the aim at balls is only as current as the bodies
 * PlayerObject::SyncBodies keeps.
 */
#include "client/plopwood/PlayerIndicator.h"

#include <cmath>

#include "client/plopwood/BallBody.h"
#include "client/plopwood/PlayerObject.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"

using kit::bubble::ItemColor;
using kit::bubble::Square;

namespace {
// While aiming without a target the marker is parked here instead of being deactivated, so a new
// target only has to move it.
const engine::Vec3 kOutOfSight{999.0f, 999.0f, 999.0f};
}

// Gives the centre line the launcher ball's colour. Unbreakable draws the same blue as BLUE,
// random is white, and a kind without a case falls through to opaque black.
engine::Color PlayerIndicator::ItemColorToColor(ItemColor color) {
    switch (color) {
        case ItemColor::BLUE:
            return {0.0f, 0.0f, 1.0f, 1.0f};
        case ItemColor::GREEN:
            return {0.0f, 1.0f, 0.0f, 1.0f};
        case ItemColor::RED:
            return {1.0f, 0.0f, 0.0f, 1.0f};
        case ItemColor::VIOLET:
            return {0.5f, 0.0f, 0.5f, 1.0f};
        case ItemColor::YELLOW:
            return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
        case ItemColor::ORANGE:
            return {1.0f, 0.46078432f, 0.007843138f, 1.0f};
        case ItemColor::random:
            return {1.0f, 1.0f, 1.0f, 1.0f};
        case ItemColor::Unbreakable:
            return {0.0f, 0.0f, 1.0f, 1.0f};
        default:
            return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}

// The centre line is this object's own renderer, added if there is none; the side lines are child
// objects that copy its style. All three use world space because FindPath hands them world points.
// FindPath compares against the layer numbers looked up here, so Start has to run before the first
// aim.
void PlayerIndicator::Start() {
    lineRenderer = GetGameObject().GetComponent<engine::LineRenderer>();
    if (!lineRenderer.Get()) lineRenderer = &GetGameObject().AddComponent<engine::LineRenderer>();
    engine::LineRenderer& centre = *lineRenderer.Get();
    auto copy = [&](const char* name) {
        engine::GameObject* object = GetDevice().CreateObject(name, &GetGameObject());
        auto& line = object->AddComponent<engine::LineRenderer>();
        line.SetMaterial(centre.Material());
        line.SetWidths(centre.StartWidth(), centre.EndWidth());
        line.SetSortingOrder(centre.SortingOrder());
        line.SetUseWorldSpace(true);
        return &line;
    };
    lineRendererRight = copy("RightLine");
    lineRendererLeft = copy("LeftLine");
    centre.SetUseWorldSpace(true);
    _borderLayer = engine::LayerMask::NameToLayer(GetDevice(), "Border");
    _ballLayer = engine::LayerMask::NameToLayer(GetDevice(), "Ball");
    TurnOff();
}

void PlayerIndicator::HideMarker() {
    if (engine::GameObject* marker = finalIndicaotor.Get()) marker->GetTransform().SetPosition(kOutOfSight);
}

void PlayerIndicator::TurnOn() {
    IsOn = true;
    if (engine::GameObject* marker = finalIndicaotor.Get()) {
        marker->SetActive(true);
        marker->GetTransform().SetPosition(kOutOfSight);
    }
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        line->SetEnabled(true);
        line->SetPositions({});
    }
    if (showHelpLines) {
        if (engine::LineRenderer* line = lineRendererLeft.Get()) line->SetEnabled(true);
        if (engine::LineRenderer* line = lineRendererRight.Get()) line->SetEnabled(true);
    }
}

// Also forgets the target, so a release after this has nothing to launch. A caller that wants the
// shot must read it first, as PlayerInput::Launch does.
void PlayerIndicator::TurnOff() {
    IsOn = false;
    if (engine::GameObject* marker = finalIndicaotor.Get()) marker->SetActive(false);
    for (auto* ref : {&lineRenderer, &lineRendererLeft, &lineRendererRight}) {
        if (engine::LineRenderer* line = ref->Get()) line->SetEnabled(false);
    }
    targetSquare = nullptr;
    targetPath.reset();
}

engine::Vec3 PlayerIndicator::BallWorld(const kit::bubble::Ball& ball) const {
    const PlayerObject* board = playerObject.Get();
    const engine::Vec3 origin = board ? board->BoardPosition() : engine::Vec3{};
    return {origin.x + ball.position.x, origin.y + ball.position.y, origin.z};
}

engine::Vec3 PlayerIndicator::CellWorld(const Square& cell) const {
    const PlayerObject* board = playerObject.Get();
    const engine::Vec3 origin = board ? board->BoardPosition() : engine::Vec3{};
    return {origin.x + cell.position.x, origin.y + cell.position.y, origin.z};
}

void PlayerIndicator::SetDirection(engine::Vec2 end) {
    engine::LineRenderer* centreLine = lineRenderer.Get();
    if (!catapultBall || !catapultBall->Exists()) {
        if (centreLine) centreLine->SetPositions({});
        return;
    }
    const engine::Color color = ItemColorToColor(catapultBall->color);
    if (centreLine) centreLine->SetColors(color, color);
    // One bounce count serves all three rays of an update, which is why it is cleared here and not
    // in FindPath.
    pathPointsSize = 0;
    const engine::Vec3 c = BallWorld(*catapultBall);
    // The launcher ball is one unit wide at scale 1.
    const float s = 1.0f * 0.5f * ballScale;
    const engine::Vec3 target{end.x, end.y, 0.0f};
    const engine::Vec3 side{s, 0.0f, 0.0f};

    Square* centreHit = nullptr;
    Square* leftHit = nullptr;
    Square* rightHit = nullptr;
    auto centre = FindPath({c}, target, centreLine, centreHit);
    // Stored before the side rays run, because a side ray that fails clears the path again and so
    // cancels the shot.
    targetPath = centre;
    auto left = FindPath({c - side}, target - side, lineRendererLeft.Get(), leftHit);
    auto right = FindPath({c + side}, target + side, lineRendererRight.Get(), rightHit);
    if (!centre || !left || !right) return;

    // The shorter side ray belongs to the edge of the ball that touches first. Equal lengths go to
    // the left ray.
    const bool useRight = CalculateDistance(*right) < CalculateDistance(*left);
    const std::vector<engine::Vec3>& chosen = useRight ? *right : *left;
    Square* chosenHit = useRight ? rightHit : leftHit;
    engine::Vec3 p = chosen.back();
    // Shifts the edge's end point by half a ball width towards the centre ray's end. At ballScale
    // 0.45, s is 0.225, so a right ray ending at x 2.0 with the centre ray ending at 1.8 gives
    // 1.775.
    p.x += p.x > centre->back().x ? -s : s;
    CalculateFinalPosition(p, chosenHit);
}

// Follows one ray, bounce by bounce, until it ends on a ball that has a cell. The end point only
// sets the direction, as the ray runs on for kRayLength, so the pointer may lie short of the ball.
// On failure it clears the shared target, whichever of the three rays it was.
std::optional<std::vector<engine::Vec3>> PlayerIndicator::FindPath(std::vector<engine::Vec3> points, engine::Vec3 end,
                                                                   engine::LineRenderer* line, Square*& hitCell) {
    hitCell = nullptr;
    bool shrinkLine = false;
    for (;;) {
        const engine::Vec3 from = points.back();
        const engine::Vec2 origin{from.x, from.y};
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(origin, engine::Vec2{end.x - from.x, end.y - from.y}, kRayLength, hitLayer);
        engine::GameObject* object = hit ? hit.Object() : nullptr;
        if (!object) break;
        if (object->Layer() == _borderLayer) {
            if (++pathPointsSize > kMaxWallHits) {
                shrinkLine = true;
                break;
            }
            // The bounce point stops at 95% of the way, so the next ray starts in front of the
            // wall and not on it. From (0, 0) with a hit at (4, 2), p is (3.8, 1.9) and the new
            // end is (0, 3.8), a direction of (-3.8, 1.9).
            const engine::Vec3 p{from.x + (hit.point.x - from.x) * kWallShare,
                                 from.y + (hit.point.y - from.y) * kWallShare, from.z + (0.0f - from.z) * kWallShare};
            points.push_back(p);
            // Onwards with the horizontal direction reversed.
            end = engine::Vec3{from.x, 2.0f * p.y - from.y, 0.0f};
            continue;
        }
        // The BallBody on the collider leads back to the grid cell. Anything else that is hit ends
        // the ray without a target.
        const BallBody* body = object->Layer() == _ballLayer ? object->GetComponent<BallBody>() : nullptr;
        PlayerObject* board = playerObject.Get();
        Square* cell = body && board ? board->gridBuilder->GetSquare(body->row, body->col) : nullptr;
        if (!cell) {
            shrinkLine = true;
            break;
        }
        points.push_back(engine::Vec3{hit.point.x, hit.point.y, 0.0f});
        if (line) DrawLine(line, points);
        hitCell = cell;
        return points;
    }
    if (shrinkLine && line && catapultBall) DrawLine(line, {BallWorld(*catapultBall)});
    targetSquare = nullptr;
    targetPath.reset();
    return std::nullopt;
}

float PlayerIndicator::CalculateDistance(const std::vector<engine::Vec3>& points) {
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vec3 d = points[i] - points[i - 1];
        total += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    return total;
}

// Picks the cell beside the hit ball on the side where the shot touched it. Rows count downwards
// and odd rows sit half a cell to the right, hence the r % 2. Touching the ball at row 3, column 4
// from below gives row 4, column 5 on the right or 4 on the left; for row 2 it gives row 3, column
// 4 or 3.
void PlayerIndicator::CalculateFinalPosition(engine::Vec3 touch, Square* hitCell) {
    PlayerObject* board = playerObject.Get();
    targetSquare = nullptr;
    if (!hitCell || !board) {
        HideMarker();
        return;
    }
    const engine::Vec3 ball = CellWorld(*hitCell);
    const int r = hitCell->row;
    const int k = hitCell->col;
    const bool right = touch.x > ball.x;
    const int row = touch.y < ball.y ? r + 1 : r - 1;
    const int col = right ? k + (r % 2) : k + (r % 2) - 1;
    Square* cell = board->gridBuilder->GetSquare(row, col);
    // A taken cell falls back to the hit ball's direct neighbour in its own row, on the same side.
    if (cell && cell->Occupied()) cell = board->gridBuilder->GetSquare(r, right ? k + 1 : k - 1);
    // No free neighbour: no target, and the marker stays out of sight.
    if (!cell || cell->Occupied()) {
        HideMarker();
        return;
    }
    targetSquare = cell;
    if (engine::GameObject* marker = finalIndicaotor.Get()) marker->GetTransform().SetPosition(CellWorld(*cell));
}

void PlayerIndicator::DrawLine(engine::LineRenderer* line, const std::vector<engine::Vec3>& points) {
    if (line) line->SetPositions(points);
}

std::optional<std::vector<engine::Vec3>> PlayerIndicator::GetPath(Square*& square) const {
    square = targetSquare;
    return targetPath;
}
