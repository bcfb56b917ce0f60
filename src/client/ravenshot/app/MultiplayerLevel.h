#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "engine/Color.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

// A two-player level (or a career task) as authored: the rounds' distances and target poses, the
// targets and where they change, the moving rounds and their paths.
struct MultiplayerLevel {
    std::string Name;
    std::int32_t ID = 0;
    AimType UsedAimType = AimType::IronSight;
    std::vector<std::int32_t> Targets;
    std::string SkyboxPath;
    std::string BackgroundSoundPath;
    std::string BackgroundPath;
    std::vector<float> Distances;
    std::vector<engine::Vec2> TargetPositions;
    std::vector<engine::Vec3> TargetRotations;
    std::vector<engine::Vec3> TargetScales;

    std::string CountryName;
    engine::Color CountryNameColor;
    std::int32_t MinEnterLevel = 1;
    std::vector<std::int32_t> TargetChangeMoves;
    std::vector<std::int32_t> MovingTargetRounds;
    std::vector<std::int32_t> CurveIDs;
    std::int32_t Fee = 0;
    std::int32_t WinExp = 0;
    std::int32_t LoseExp = 0;

    // Career tasks only: a task counts shots (Shots > 0) or runs against a clock (Time > 0).
    std::int32_t Shots = 0;
    float Time = 0;
    // A hard task, marked so on the career map.
    bool IsHard = false;
    // A task whose target moves: one path per round by CurveIDs when it counts shots, the one path
    // CurveID when it runs against a clock; at TargetMoveSpeed (distance ratio per second).
    bool MovingTarget = false;
    std::int32_t CurveID = 0;
    float TargetMoveSpeed = 0.05f;

    // Why a level cannot be played (an empty round list would leave the rounds without a pose);
    // empty when it can.
    std::string Problem() const;
};
