#pragma once

#include <any>

#include "engine/Behaviour.h"
#include "engine/Task.h"

// A controller of the match scene that the scene start initialises in order, each to its end.
class Initializable : public engine::Behaviour {
public:
    // What argument the scene start hands it: the computer opponent a realtime::Array of
    // {offline (bool), difficulty (float)}, the shot controller the target's engine::Transform*,
    // every other controller nothing.
    enum class Kind { Other, AI, ShootController };
    virtual Kind InitKind() const { return Kind::Other; }
    virtual engine::Task Init(std::any arg) = 0;
};
