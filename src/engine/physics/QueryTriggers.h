#pragma once

namespace engine {

// Whether a cast takes trigger colliders: as the device's setting says, always, or never.
enum class QueryTriggers { Default, Collide, Ignore };

}  // namespace engine
