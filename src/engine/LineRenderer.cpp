#include "engine/LineRenderer.h"

#include "engine/Transform.h"

namespace engine {

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (_useWorldSpace) return _positions;
    std::vector<Vec3> world;
    world.reserve(_positions.size());
    const Transform& t = GetTransform();
    for (Vec3 p : _positions) world.push_back(t.TransformPoint(p));
    return world;
}

Bounds LineRenderer::WorldBounds() const {
    std::vector<Vec3> world = WorldPositions();
    if (world.empty()) return Renderer::WorldBounds();
    Bounds bounds{world.front(), Vec3::Zero()};
    for (Vec3 p : world) bounds = bounds.Encapsulate(p);
    return bounds;
}

}  // namespace engine
