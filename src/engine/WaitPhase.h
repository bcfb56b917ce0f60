#pragma once

namespace engine {

// When a task's wait is checked within the frame.
enum class WaitPhase {
    FixedStep,   // after each FixedUpdate (step 3)
    Update,      // step 5
    EndOfFrame,  // after LateUpdate and tweens (step 6)
};

}  // namespace engine
