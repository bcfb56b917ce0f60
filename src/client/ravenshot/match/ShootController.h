#pragma once

#include <vector>

#include "client/ravenshot/app/Initializable.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "realtime/Value.h"

namespace engine {
class Spline;
class RectTransform;
class SpriteRenderer;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

// Turns a fire command into a hit point on the target: the shooter's camera angles, the drop
// past the sighting range, the ray, the bullet hole, and (u, v) on the target's box.
class ShootController : public Initializable {
public:
    enum class HoleColour { Local = 0, Other = 1, Newest = 2 };
    struct Hole {
        engine::Ref<engine::GameObject> object;
        // The marker ring round the hole, coloured by whose hole it is.
        engine::Ref<engine::SpriteRenderer> ring;
        HoleColour colour = HoleColour::Newest;
        int sortingOrder = 0;
    };

    static constexpr double ZoomedHoldSeconds = 2.1;
    // The newest hole's ring.
    static constexpr engine::Color NewestColour{0, 1, 0, 1};
    // A hole and its ring across, in metres on the target.
    static constexpr float HoleSize = 0.12f;
    static constexpr float RingSize = 0.3f;

    // Scene data: the panel that shows the zoomed view of the hit, and the picture in it.
    engine::Ref<engine::RectTransform> ZoomedView;
    engine::Ref<engine::ui::Image> ZoomedPicture;
    // How far right of its place the panel waits, out of sight.
    static constexpr float ZoomedOffscreen = 1500.0f;

    // The rings of older holes: [0] the local player's, [1] the other player's.
    engine::Color BulletColors[2] = {{0.15f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.3f, 0.2f, 1.0f}};
    // The ring colour a hole of that kind shows.
    engine::Color ColourOf(HoleColour colour) const;

    Kind InitKind() const override { return Kind::ShootController; }
    engine::Task Init(std::any arg) override;

    void Shoot(const realtime::Value& content);
    void ShowTargetZoomed();
    void UpdateHolePositions();
    void ClearTarget();

    // The vertical offset a shot's ray gets: the drop past the sighting range (scaled by the aim
    // factor) plus the iron sights' offset.
    float BulletDrop(float distance, float sightingRange, bool ironSight, float compensation);

    const std::vector<Hole>& Holes() const { return _bulletHoles; }
    bool HasLastHit() const { return _lastHit.Get() != nullptr; }
    engine::Vec2 LastHitPoint() const { return _lastPoint; }
    // What the zoomed view films: the newest hole, or the target's centre after a miss.
    engine::GameObject* ZoomedOn() const { return _zoomedOn.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task DisableSecondCam();
    Hole* FindHole(engine::GameObject* object);

    engine::Transform* _targetTransform = nullptr;
    engine::Ref<engine::GameObject> _trajectoryObject;
    engine::Spline* _trajectory = nullptr;
    engine::Ref<engine::GameObject> _lastHit;
    engine::Ref<engine::GameObject> _zoomedOn;
    bool _lastHitByLocalPlayer = false;
    std::vector<Hole> _bulletHoles;
    int _bulletSortingLayer = 0;
    engine::Vec2 _lastPoint;
    float _zoomedRestX = 0;
};
