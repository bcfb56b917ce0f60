#pragma once

#include "realtime/Value.h"

// The shooter's fire command: the camera's angles, and online also the target's position as the
// shooter sees it, so the other device casts against the same pose.
class FireControl {
public:
    static realtime::Value ShotContent();
    // Raised over the room online (handled when it arrives), at once offline.
    static void Fire();
};
