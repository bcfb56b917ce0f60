#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "client/ravenshot/app/Initializable.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "engine/Vec2.h"
#include "engine/image/Texture.h"
#include "realtime/Value.h"

namespace engine {
class Resources;
class Spline;
class SpriteRenderer;
}  // namespace engine

// A target asset: its picture, its colour map (each ring in a flat colour) and its points table.
struct Target {
    std::int32_t ID = 0;
    std::string ColorMapPath;
    std::string ConfigPath;
    engine::Vec2 bullsEye{0.5f, 0.5f};

    // "Targets/<id>/target"; none (logged) when missing or broken.
    static std::optional<Target> Load(const engine::Resources& resources, std::int32_t id);
};

// Poses the target for each round, loads the round's target, moves it in moving rounds and
// scores a hit point by the colour under it.
class TargetController : public Initializable {
public:
    static engine::GameObject* TargetGO();
    static void SetTargetGO(engine::GameObject* target);
    static bool IsMovingTarget();
    static void SetIsMovingTarget(bool moving);
    static float DistanceToTarget();
    static const Target* CurrentTarget();

    // The points of a hit at (u, v), fractions of the target's box from its lower left.
    static float GetScoreForPoint(float u, float v);
    // The colour map and points table of the loaded target, for tests and tools.
    static void SetScoring(const Target& target, engine::Texture colorMap,
                           std::unordered_map<std::uint32_t, float> points);
    // A points table ("pointsTable" with entries of an "id" and a "value" RRGGBB); none when it
    // does not read.
    static std::optional<std::unordered_map<std::uint32_t, float>> ReadPointsTable(const std::string& xml,
                                                                                   std::string* error);
    static std::uint32_t Key(engine::Color32 c) {
        return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    }

    // The target object (a box collider, tag "Target") and the parent of the movement paths.
    engine::Ref<engine::GameObject> Wood;
    engine::Ref<engine::GameObject> CurvesContainer;
    float TargetMoveSpeed = 0.05f;
    // Target pictures are drawn at this many pixels a metre.
    float PixelsPerUnit = 40.0f;

    // How the target's picture is tinted: a little see-through while it stands, solid while it moves.
    static constexpr engine::Color StandingColour{1, 1, 1, 0.85f};
    static constexpr engine::Color MovingColour{1, 1, 1, 1};
    // The target's picture, as drawn; none before a target is loaded.
    static engine::SpriteRenderer* Picture();

    engine::Task Init(std::any arg) override;
    void InitTarget();
    void OnPlayerChanged(std::int32_t id);
    void SyncTargetPos(const realtime::Value& content);
    void OnShot();
    void OnMatchFinished();
    engine::Spline* FindCurve(std::int32_t id) const;

protected:
    void OnDestroy() override;

private:
    bool LoadTarget(std::int32_t id);
    engine::Task MoveTarget(bool shouldMove);
    float CameraDepth() const;
    static void SetColour(engine::Color colour);

    std::int32_t _moveCurveID = 0;
    engine::Ref<engine::GameObject> _moveCurve;
    float _overrideDistances[5] = {0, 0, 0, 0, 0};
    bool _practice = false;
    engine::TaskHandle _moving;
};
