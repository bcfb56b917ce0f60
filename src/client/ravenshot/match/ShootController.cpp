/*
 * Carries out a shot and shows its result. A Shoot event turns the camera to the given angles,
 * bends the ray by BulletDrop, casts it, leaves a hole with a coloured ring and announces the hit
 * point through OnShot. ShowTargetZoomed later slides in the close-up panel, and its closing task
 * reports AfterShotAnimationsFinished. The shots share _lastHit and _bulletHoles, which
 * ClearTarget empties when a new target is ready; Init must have run first, since it makes the
 * subscriptions and notes the panel's resting place.
 */
#include "client/ravenshot/match/ShootController.h"

#include <cmath>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/Device.h"
#include "engine/Waits.h"
#include "client/ravenshot/match/MatchPictures.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Camera.h"

namespace {
// Online the angles are the first element of an array, offline they are the value itself. Any
// other shape gives null, and Shoot then ignores the event.
const realtime::FloatArray* Angles(const realtime::Value& content) {
    if (MainSceneManager::Online()) {
        const auto* parts = content.TryGet<realtime::Array>();
        if (parts == nullptr || parts->empty()) return nullptr;
        return (*parts)[0].TryGet<realtime::FloatArray>();
    }
    return content.TryGet<realtime::FloatArray>();
}
}  // namespace

void ShootController::Awake() {
    // The bullet's path: straight up to its fourth point, which stands for the sighting range,
    // then falling away.
    engine::GameObject* path = GetDevice().CreateObject("BulletTrajectory", &GetGameObject());
    _trajectory = &path->AddComponent<engine::Spline>();
    for (const engine::Vec3 p : {engine::Vec3{0, 0, 0}, engine::Vec3{0, 0, 1}, engine::Vec3{0, 0, 2},
                                 engine::Vec3{0, 0, 3}, engine::Vec3{0, -0.2f, 4}, engine::Vec3{0, -0.8f, 5},
                                 engine::Vec3{0, -1.8f, 6}, engine::Vec3{0, -3.2f, 7}, engine::Vec3{0, -5.0f, 8}}) {
        _trajectory->AddPoint(p);
    }
    _trajectoryObject = path;
}

engine::Task ShootController::Init(std::any arg) {
    // An argument of another type leaves the target transform as it was; without one, a hit makes
    // no hole and counts as a miss.
    if (auto* t = std::any_cast<engine::Transform*>(&arg)) _targetTransform = *t;
    if (engine::RectTransform* panel = ZoomedView.Get()) {
        // Noted before anything moves the panel, as all later slides are measured from this x.
        _zoomedRestX = panel->GetTransform().LocalPosition().x;
        panel->GetGameObject().SetActive(false);
    }
    _bulletHoles.clear();
    Observer::Subscribe(GameEvent::Shoot, {this, 0}, [this](const realtime::Value& v) { Shoot(v); });
    Observer::Subscribe(GameEvent::TargetInited, {this, 0}, [this](const realtime::Value&) { ClearTarget(); });
    Observer::Subscribe(GameEvent::InitTarget, {this, 0}, [this](const realtime::Value&) { UpdateHolePositions(); });
    Observer::Subscribe(GameEvent::ShowTargetZoomed, {this, 0}, [this](const realtime::Value&) { ShowTargetZoomed(); });
    co_await engine::NextFrame();
}

void ShootController::OnDestroy() { Observer::Unsubscribe({this, 0}); }

// Returns what is added to the y of the shot's direction; within the sighting range the path adds
// nothing. Beyond it, the distance is scaled so that the sighting range falls on the path's fourth
// point: if l3 is 3, a range of 100 and a distance of 200 lead to 6 along the path, where it
// already falls. A compensation of 0 cancels the fall.
float ShootController::BulletDrop(float distance, float sightingRange, bool ironSight, float compensation) {
    float d = 0;
    if (distance > sightingRange && sightingRange > 0 && _trajectory) {
        _trajectoryObject->GetTransform().SetPosition(GetGameObject().GetTransform().Position());
        const float l3 = _trajectory->LengthUpTo(3);
        // Start and q both in the path's own space: the direction is normalize(q - start).
        const engine::Vec3 start = _trajectory->PositionAtDistance(0, engine::Space::Local);
        const engine::Vec3 q = _trajectory->PositionAtDistance(l3 / sightingRange * distance, engine::Space::Local);
        const engine::Vec3 forward = (q - start).Normalized();
        d = forward.y * compensation;
    }
    // Applies at any distance, even where the path adds no drop.
    if (ironSight) d += Misc::Globals::MusketAimOffsetY;
    return d;
}

void ShootController::Shoot(const realtime::Value& content) {
    if (!MatchController::CanShoot()) return;
    const realtime::FloatArray* angles = Angles(content);
    engine::Camera* camera = engine::Camera::Main();
    const Weapon* weapon = WeaponController::CurrentWeapon();
    if (angles == nullptr || angles->size() != 3 || camera == nullptr || weapon == nullptr) {
        GetDevice().Log().Warning("a shot without its angles, a camera or a weapon is ignored");
        return;
    }
    engine::Transform& cam = camera->GetGameObject().GetTransform();
    // The ray has to follow the angles sent with the shot, so the camera is turned before its
    // forward direction is read.
    cam.SetEulerAngles({(*angles)[0], (*angles)[1], (*angles)[2]});
    const float d = BulletDrop(TargetController::DistanceToTarget(), static_cast<float>(weapon->SightingRange),
                               weapon->AimType == AimType::IronSight, WeaponController::Compensation());
    engine::Vec3 direction = cam.Forward();
    direction.y += d;

    // The previous hole gives up the newest colour even if this shot misses. This must come before
    // the cast, because _lastHitByLocalPlayer still describes the previous shooter here and is
    // overwritten by a new hit.
    if (_lastHit) {
        if (Hole* hole = FindHole(_lastHit.Get())) {
            hole->colour = _lastHitByLocalPlayer ? HoleColour::Local : HoleColour::Other;
            if (hole->ring) hole->ring->SetColor(ColourOf(hole->colour));
        }
        _lastHit = nullptr;
    }
    // A miss, or a hit on anything but the target, is marked by a third value of 0: it scores 0
    // whatever colour the map has at (0, 0).
    float u = 0, v = 0, onTarget = 0;
    const engine::RaycastHit hit = engine::Physics::Raycast(cam.Position(), direction);
    if (hit && _targetTransform) {
        engine::GameObject* hole = GetDevice().CreateObject("BulletHole", &_targetTransform->GetGameObject());
        engine::Transform& ht = hole->GetTransform();
        const engine::Vec3 local = _targetTransform->InverseTransformPoint(hit.point);
        // The hole sits at the hit's x and y in the target's space, but at a fixed depth, whatever
        // was struck.
        ht.SetLocalPosition({local.x, local.y, -0.3f});
        _lastHit = hole;
        engine::GameObject* struck = hit.Object();
        auto* box = struck ? struck->GetComponent<engine::BoxCollider>() : nullptr;
        // The size check keeps the divisions below from dividing by zero.
        if (struck && struck->CompareTag("Target") && box && box->Size().x > 0 && box->Size().y > 0) {
            const engine::Vec3 s = box->Size();
            // Moves the origin from the centre to the corner and scales to 0 to 1: with a width of
            // 2, x = 0.5 gives (0.5 + 1) / 2 = 0.75. This relies on the box being centred on the
            // target transform.
            u = (local.x + s.x / 2) / s.x;
            v = (local.y + s.y / 2) / s.y;
            onTarget = 1;
        }
        MatchInformation* match = MatchInformation::Instance();
        const PlayerInfo* shooter = match ? match->GetPlayer(MatchController::ActivePlayerID()) : nullptr;
        if (MainSceneManager::Online()) {
            _lastHitByLocalPlayer =
                shooter && shooter->AssosiatedNetworkPlayer && shooter->AssosiatedNetworkPlayer->isLocal;
        } else {
            _lastHitByLocalPlayer = shooter && !shooter->IsAI;
        }
        // Later holes draw over earlier ones, all over the target's picture (created before them).
        auto& picture = hole->AddComponent<engine::SpriteRenderer>();
        picture.SetSprite(MatchPictures::Hole());
        // Pixels divided by the wanted size, so the hole measures HoleSize units whatever the
        // picture's resolution.
        picture.SetPixelsPerUnit(static_cast<float>(MatchPictures::HolePixels) / HoleSize);
        picture.SetSortingOrder(_bulletSortingLayer);
        auto& ring = GetDevice().CreateObject("Marker", hole)->AddComponent<engine::SpriteRenderer>();
        ring.SetSprite(MatchPictures::Ring());
        ring.SetPixelsPerUnit(static_cast<float>(MatchPictures::RingPixels) / RingSize);
        ring.SetSortingOrder(_bulletSortingLayer);
        ring.SetColor(NewestColour);
        // The counter goes up only after the hole and its ring have both taken the same order.
        _bulletHoles.push_back({hole, &ring, HoleColour::Newest, _bulletSortingLayer++});
    }
    _lastPoint = {u, v};
    // Online the master's verdict is the one both devices apply (the other's send is dropped).
    if (MainSceneManager::Online()) MatchController::VerdictSent();
    // Sent last, so handlers find the new hole and _lastPoint already in place.
    Observer::DispatchGameEvent(GameEvent::OnShot, !MainSceneManager::Online(), realtime::FloatArray{u, v, onTarget});
}

engine::Color ShootController::ColourOf(HoleColour colour) const {
    switch (colour) {
        case HoleColour::Local:
            return BulletColors[0];
        case HoleColour::Other:
            return BulletColors[1];
        case HoleColour::Newest:
            break;
    }
    return NewestColour;
}

// The pointer leads into the vector and is good only until a hole is added or the list is cleared.
ShootController::Hole* ShootController::FindHole(engine::GameObject* object) {
    for (Hole& h : _bulletHoles) {
        if (h.object.Get() == object) return &h;
    }
    return nullptr;
}

void ShootController::ShowTargetZoomed() {
    // After a miss _lastHit is null, so the close-up falls back to the target itself.
    _zoomedOn = _lastHit ? _lastHit.Get() : (_targetTransform ? &_targetTransform->GetGameObject() : nullptr);
    if (engine::RectTransform* panel = ZoomedView.Get()) {
        // The panel slides in from the right with the target's picture in it.
        if (engine::ui::Image* picture = ZoomedPicture.Get()) {
            if (const engine::SpriteRenderer* target = TargetController::Picture())
                picture->SetSprite(target->GetSprite());
        }
        engine::Transform& t = panel->GetTransform();
        // Placed off screen before it is activated, otherwise it could show at its resting place
        // first.
        t.SetLocalPosition({_zoomedRestX + ZoomedOffscreen, t.LocalPosition().y, 0});
        panel->GetGameObject().SetActive(true);
        engine::tween::MoveLocalX(&t, _zoomedRestX, static_cast<float>(Misc::Globals::AfterShotAnimationsTime * 0.15))
            .SetTarget(this);
    }
    // Started even without a panel, because the event that ends the after-shot phase is sent from
    // this task.
    StartTask(DisableSecondCam());
}

// The hold time runs from the start of the slide in, so that slide is part of it.
engine::Task ShootController::DisableSecondCam() {
    co_await engine::Seconds(ZoomedHoldSeconds);
    const auto out = static_cast<float>(Misc::Globals::AfterShotAnimationsTime * 0.15);
    if (engine::RectTransform* panel = ZoomedView.Get()) {
        engine::tween::MoveLocalX(&panel->GetTransform(), _zoomedRestX + ZoomedOffscreen, out).SetTarget(this);
    }
    // Waits as long as the slide out takes, so the panel isn't hidden halfway.
    co_await engine::Seconds(out);
    _zoomedOn = nullptr;
    // The panel is looked up again after each wait, as it may have gone in the meantime.
    if (engine::RectTransform* panel = ZoomedView.Get()) {
        panel->GetGameObject().SetActive(false);
        engine::Transform& t = panel->GetTransform();
        t.SetLocalPosition({_zoomedRestX, t.LocalPosition().y, t.LocalPosition().z});
    }
    Observer::DispatchGameEvent(GameEvent::AfterShotAnimationsFinished, true);
}

// Sets the holes' rotation relative to their parent to zero, so they lie in line with the target
// again.
void ShootController::UpdateHolePositions() {
    for (Hole& h : _bulletHoles) {
        if (h.object) h.object->GetTransform().SetLocalEulerAngles(engine::Vec3::Zero());
    }
}

void ShootController::ClearTarget() {
    for (Hole& h : _bulletHoles) {
        if (h.object) GetDevice().Destroy(h.object.Get());
    }
    _bulletHoles.clear();
    // Without this the next shot would look for a hole that belonged to the old target. The
    // sorting counter isn't reset and simply goes on.
    _lastHit = nullptr;
}
