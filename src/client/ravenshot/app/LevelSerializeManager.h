#pragma once

#include <string>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "engine/Behaviour.h"

// Authoring values of a level in the tool scene; no operations.
class LevelSerializeManager : public engine::Behaviour {
public:
    std::string Name = "default";
    int Rounds = 5;
    AimType UsedAimType = AimType::IronSight;
    std::string Mode;
    int MinEnterLevel = 1;
    std::vector<int> Targets;
    std::vector<int> TargetAppearences;
    std::vector<float> Distances;
    std::string SkyBox;
    int Fee = 100;
};
