/*
 * Joins points with handles into cubic Bezier segments and finds positions by distance travelled.
 * Edits only mark the cached segments dirty; Rebuild remakes them, with their start distances and
 * the total length, at the next length or position query. PositionAtDistance picks a segment from
 * those starts and solves for the curve parameter, and PositionAtRatio reduces to it. Lengths are
 * measured in local space; the transform is applied only to the resulting point.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Transform.h"

namespace engine {

namespace {

struct D3 {
    double x, y, z;
};

D3 Of(Vec3 v) { return {v.x, v.y, v.z}; }

// The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
D3 CurvePoint(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, double t) {
    double u = 1.0 - t;
    double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y,
            a * p0.z + b * p1.z + c * p2.z + d * p3.z};
}

// The length of the curve's derivative. It can be 0, for example at t = 0 when p1 equals p0, which
// the Newton step has to allow for.
double Speed(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, double t) {
    double u = 1.0 - t;
    double a = 3.0 * u * u, b = 6.0 * u * t, c = 3.0 * t * t;
    D3 q0 = Of(p0), q1 = Of(p1), q2 = Of(p2), q3 = Of(p3);
    double x = a * (q1.x - q0.x) + b * (q2.x - q1.x) + c * (q3.x - q2.x);
    double y = a * (q1.y - q0.y) + b * (q2.y - q1.y) + c * (q3.y - q2.y);
    double z = a * (q1.z - q0.z) + b * (q2.z - q1.z) + c * (q3.z - q2.z);
    return std::sqrt(x * x + y * y + z * z);
}

// Arc length from 0 to t: 5-point Gauss-Legendre on 16 equal pieces, far below 1e-6 relative error
// for the gentle curves of scenes.
constexpr int kPieces = 16;
constexpr std::array<double, 5> kNodes = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                          0.9061798459386640};
constexpr std::array<double, 5> kWeights = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                            0.4786286704993665, 0.2369268850561891};

// The nodes span -1 to 1, so each is scaled by half a piece and moved to its middle: for t = 1 the
// first piece has both mid and half at 0.03125. One call evaluates Speed 80 times.
double ArcLength(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, double t) {
    double total = 0.0;
    double piece = t / kPieces;
    for (int i = 0; i < kPieces; ++i) {
        double mid = piece * (i + 0.5);
        double half = piece * 0.5;
        for (std::size_t k = 0; k < kNodes.size(); ++k)
            total += kWeights[k] * half * Speed(p0, p1, p2, p3, mid + half * kNodes[k]);
    }
    return total;
}

}  // namespace

void Spline::AddPoint(Vec3 position, Vec3 handle) {
    _points.push_back({position, handle});
    _dirty = true;
}

bool Spline::SetPoint(std::size_t index, Vec3 position, Vec3 handle) {
    if (index >= _points.size()) return false;
    _points[index] = {position, handle};
    _dirty = true;
    return true;
}

void Spline::Clear() {
    _points.clear();
    _dirty = true;
}

void Spline::SetClosed(bool closed) {
    _closed = closed;
    _dirty = true;
}

// Three points give two segments when open and three when closed, the last one returning to the
// first point.
std::size_t Spline::SegmentCount() const {
    if (_points.size() < 2) return 0;
    return _closed ? _points.size() : _points.size() - 1;
}

void Spline::Rebuild() const {
    if (!_dirty) return;
    _segments.clear();
    _starts.clear();
    _length = 0.0;
    for (std::size_t i = 0; i < SegmentCount(); ++i) {
        const Point& a = _points[i];
        // The index wraps only on a closed spline, where the last segment ends at point 0.
        const Point& b = _points[(i + 1) % _points.size()];
        // Handles are offsets, added on leaving a point and subtracted on arriving. Points at x =
        // 0 and x = 4, both with handle x = 1, give controls at 0, 1, 3 and 4.
        Segment s{a.position, a.position + a.handle, b.position - b.handle, b.position, 0.0};
        s.length = ArcLength(s.p0, s.p1, s.p2, s.p3, 1.0);
        // Stored before the length is added, so lengths 3 and 5 give starts 0 and 3. This
        // ascending order is what the binary search in PositionAtDistance relies on.
        _starts.push_back(_length);
        _length += s.length;
        _segments.push_back(s);
    }
    _dirty = false;
}

float Spline::Length() const {
    Rebuild();
    return static_cast<float>(_length);
}

float Spline::LengthUpTo(std::size_t index) const {
    Rebuild();
    // An index at or past the segment count gives the full length, which for an open spline's last
    // point is its own distance.
    if (index >= _segments.size()) return static_cast<float>(_length);
    return static_cast<float>(_starts[index]);
}

Vec3 Spline::ToSpace(Vec3 local, Space space) const {
    return space == Space::World ? GetTransform().TransformPoint(local) : local;
}

Vec3 Spline::PositionAtDistance(float distance, Space space) const {
    Rebuild();
    if (_points.empty()) return ToSpace(Vec3::Zero(), space);
    // Covers a single point and points that all coincide, and keeps a zero length out of fmod
    // below.
    if (_segments.empty() || _length <= 0.0) return ToSpace(_points.front().position, space);
    double d = std::isfinite(distance) ? distance : 0.0;
    if (_closed) {
        // fmod keeps the sign, so at length 8 a distance of -1 stays -1 and becomes 7 below, while
        // 17 becomes 1.
        d = std::fmod(d, _length);
        if (d < 0.0) d += _length;
    } else {
        d = std::clamp(d, 0.0, _length);
    }
    // The segment holding d: the last whose start is not past it.
    std::size_t i = static_cast<std::size_t>(std::upper_bound(_starts.begin(), _starts.end(), d) - _starts.begin());
    // With starts 0 and 3, a distance of 4 gives index 1 and a target of 1 within that segment.
    i = i == 0 ? 0 : i - 1;
    const Segment& s = _segments[i];
    double target = d - _starts[i];
    // Must come before the division by s.length that makes the first guess.
    if (s.length <= 0.0) return ToSpace(s.p0, space);
    if (target >= s.length) return ToSpace(s.p3, space);
    // Newton's method on the arc length, kept inside a shrinking bracket.
    double lo = 0.0, hi = 1.0, t = target / s.length;
    for (int iteration = 0; iteration < 32; ++iteration) {
        double error = ArcLength(s.p0, s.p1, s.p2, s.p3, t) - target;
        // The tolerance is absolute up to length 1 and relative above it.
        if (std::fabs(error) < 1e-9 * std::max(1.0, s.length)) break;
        // Arc length never falls as t grows, so a positive error makes t the new upper bound.
        if (error > 0.0)
            hi = t;
        else
            lo = t;
        double speed = Speed(s.p0, s.p1, s.p2, s.p3, t);
        double next = speed > 0.0 ? t - error / speed : (lo + hi) * 0.5;
        // A step that leaves the bracket is replaced by its midpoint, so t stays between lo and
        // hi.
        t = next > lo && next < hi ? next : (lo + hi) * 0.5;
    }
    D3 p = CurvePoint(s.p0, s.p1, s.p2, s.p3, t);
    return ToSpace({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}, space);
}

Vec3 Spline::PositionAtRatio(float ratio, Space space) const {
    // Needed here because _length is read before PositionAtDistance runs. Ratios outside 0 to 1
    // wrap on a closed spline and clamp on an open one.
    Rebuild();
    if (!std::isfinite(ratio)) ratio = 0.0f;
    // A closed spline's ratio 1 is the way round back to the start; keep it exact.
    return PositionAtDistance(static_cast<float>(static_cast<double>(ratio) * _length), space);
}

}  // namespace engine
