#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

enum class Space { Local, World };

// A path through points in its object's local space, open or closed (a closed spline also runs
// from its last point back to its first). A point either has no handles or symmetric ones: its
// handle h pulls the path leaving it towards point + h and the path arriving at it from point - h.
// Each stretch between two points is a cubic curve; between two points without handles it is a
// straight segment. Lengths and distances are measured along the path in local units.
//
// A distance beyond the ends is clamped on an open spline and wraps round on a closed one; a
// ratio is a share of the whole length, read the same way. Without points every position is the
// object's origin.
class Spline : public Component {
public:
    struct Point {
        Vec3 position;
        Vec3 handle;  // zero: no handles
    };

    void AddPoint(Vec3 position) { AddPoint(position, Vec3::Zero()); }
    void AddPoint(Vec3 position, Vec3 handle);
    // Outside the list nothing changes (false).
    bool SetPoint(std::size_t index, Vec3 position, Vec3 handle = Vec3::Zero());
    void Clear();
    const std::vector<Point>& Points() const { return _points; }
    std::size_t PointCount() const { return _points.size(); }

    bool Closed() const { return _closed; }
    void SetClosed(bool closed);

    float Length() const;
    // Length from the first point to the point at index (clamped to the last point; on a closed
    // spline PointCount() means the whole way round).
    float LengthUpTo(std::size_t index) const;
    Vec3 PositionAtDistance(float distance, Space space = Space::Local) const;
    Vec3 PositionAtRatio(float ratio, Space space = Space::Local) const;

private:
    struct Segment {
        Vec3 p0, p1, p2, p3;
        double length = 0.0;
    };
    void Rebuild() const;
    Vec3 ToSpace(Vec3 local, Space space) const;
    std::size_t SegmentCount() const;

    std::vector<Point> _points;
    bool _closed = false;
    mutable bool _dirty = true;
    mutable std::vector<Segment> _segments;
    mutable std::vector<double> _starts;  // distance at the start of each segment
    mutable double _length = 0.0;
};

}  // namespace engine
