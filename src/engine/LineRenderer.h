#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Vec3.h"

namespace engine {

// A polyline through its points, in world space unless told otherwise (then in the object's local
// space), its width and colour blended from start to end.
class LineRenderer : public Renderer {
public:
    const std::vector<Vec3>& Positions() const { return _positions; }
    std::size_t PositionCount() const { return _positions.size(); }
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }
    // Grows (new points at the origin) or shrinks the list.
    void SetPositionCount(std::size_t count) { _positions.resize(count); }
    // Outside the list: the origin, and nothing is set.
    Vec3 GetPosition(std::size_t index) const { return index < _positions.size() ? _positions[index] : Vec3{}; }
    void SetPosition(std::size_t index, Vec3 position) {
        if (index < _positions.size()) _positions[index] = position;
    }
    // The points in world space, whichever space they are kept in.
    std::vector<Vec3> WorldPositions() const;

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    float StartWidth() const { return _startWidth; }
    float EndWidth() const { return _endWidth; }
    void SetWidths(float start, float end) {
        _startWidth = start < 0.0f ? 0.0f : start;
        _endWidth = end < 0.0f ? 0.0f : end;
    }
    Color StartColor() const { return _startColor; }
    Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end) {
        _startColor = start;
        _endColor = end;
    }
    // The look it is drawn with, by name.
    const std::string& Material() const { return _material; }
    void SetMaterial(std::string material) { _material = std::move(material); }

    Bounds WorldBounds() const override;

private:
    std::vector<Vec3> _positions;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor = Color::White();
    Color _endColor = Color::White();
    std::string _material;
};

}  // namespace engine
