#pragma once

#include <vector>

#include "client/ravenshot/app/Initializable.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

// The start of a tool scene: each controller set in the scene gets Init with no argument, in
// list order; the tasks they return are not run.
class SerializeSceneManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<Initializable>> Controllers;

protected:
    void Start() override;
};
