/*
 * Keeps the current weapon and its aim factor per device, and moves the gun picture through raise,
 * kick and lowering in answer to game events. PlayerInitiating picks the weapon, ShowWeapon slides
 * it in and ends with WeaponReady, and an accepted OnShot plays the kick, whose end asks for the
 * zoomed view and starts the lowering, which ends with WeaponHidden. The steps are chained through
 * tween completion callbacks, so cutting a tween short also affects what follows it. Tween ids and
 * the hiding flag keep two slides from running on the gun at once.
 */
#include "client/ravenshot/match/WeaponController.h"

#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "client/ravenshot/match/MatchPictures.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Waits.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {
// State behind the static accessors, which have no controller to ask. The weapon is a copy, so it
// does not depend on the list FindWeapon searches.
struct Current {
    std::optional<Weapon> weapon;
    float compensation = 1.0f;
};
Current& TheWeapon() { return engine::DeviceLocal<Current>::Get(); }
}  // namespace

// Null from Init until a weapon is first set. The pointer aims into the shared slot, which
// SetWeapon overwrites and Init empties, so do not keep it across moves.
const Weapon* WeaponController::CurrentWeapon() {
    auto& w = TheWeapon().weapon;
    return w ? &*w : nullptr;
}

float WeaponController::Compensation() { return TheWeapon().compensation; }

float WeaponController::CompensationFor(AimType aimType) {
    switch (aimType) {
        case AimType::IronSight:
            return 1.0f;
        case AimType::Marksman:
            return 0.2f;
        case AimType::Ravenshot:
            return 0.05f;
    }
    // Reached by a value outside the three named aim types; the factor in force then stays as it
    // is.
    return TheWeapon().compensation;
}

// A straight line through 10 degrees at 400: a zoom of 800 gives 400 * -0.00625 + 10 = 7.5. It
// falls to zero at 2000, so usable zooms lie below that.
float WeaponController::ScopeFieldOfView(float zoom) { return (zoom - 400.0f) * -0.00625f + 10.0f; }

engine::Vec2 WeaponController::GunPivot(const Weapon& weapon) {
    // A weapon with no pivot of its own keeps its picture centred.
    if (weapon.PivotX == 0.0f && weapon.PivotY == 0.0f) return {0.5f, 0.5f};
    // Only y is replaced here: a pivot of (0.3, 0) becomes (0.3, 0.5), while (0, 0.3) stays as it
    // is.
    return {weapon.PivotX, weapon.PivotY == 0.0f ? 0.5f : weapon.PivotY};
}

engine::Vec2 WeaponController::ResizeWeapon(engine::Vec2 referenceSize, float anchorMaxY, float pivotY) {
    if (pivotY == 0.0f) pivotY = 0.5f;
    // The two 100s cancel, leaving height * anchorMaxY / pivotY. With a height of 1080, an anchor
    // of 0.5 and a pivot of 0.25 the picture is 2160 high, and its pivot sits 2160 * 0.25 = 540
    // above its bottom edge, which equals the anchor's 1080 * 0.5. The zero test above also
    // prevents a division by zero.
    return {referenceSize.x, referenceSize.y * anchorMaxY / (pivotY * 100.0f) * 100.0f};
}

const Weapon* WeaponController::FindWeapon(std::int32_t id) {
    // Bound by reference, so a list loaded here is kept for later calls. The pointer returned
    // points into that list and lasts only as long as it does; with duplicate ids the first entry
    // wins.
    auto& list = DataHolder::GameWeapons();
    if (!list) list = Weapon::LoadAll(engine::Device::Current().Resources());
    if (!list) return nullptr;
    for (const Weapon& w : *list) {
        if (w.ID == id) return &w;
    }
    return nullptr;
}

engine::Task WeaponController::Init(std::any) {
    // Without this, SetWeapon's fallback could pick up a weapon left from an earlier match on the
    // same device.
    TheWeapon().weapon.reset();
    Observer::Subscribe(GameEvent::PlayerInitiating, {this, 0}, [this](const realtime::Value& v) {
        if (const auto* id = v.TryGet<std::int32_t>()) SetWeapon(*id);
    });
    Observer::Subscribe(GameEvent::OnShot, {this, 0}, [this](const realtime::Value&) {
        // A refused shot plays no kick, and so does not lower the gun either, because the lowering
        // starts from the kick's completion.
        if (MatchController::ShotAccepted()) PlayShotAnimation();
    });
    Observer::Subscribe(GameEvent::ShowWeapon, {this, 0}, [this](const realtime::Value&) { ShowWeapon(); });
    Observer::Subscribe(GameEvent::HideWeapon, {this, 0}, [this](const realtime::Value&) { HideWeapon(); });
    EnsureGun();
    _gun->GetTransform().SetLocalPosition({0, RestY, 0});
    _gun->SetActive(false);
    if (Scope) Scope->GetGameObject().SetActive(false);
    if (MuzzleFlash) MuzzleFlash->GetGameObject().SetActive(false);
    _gunVisible = false;
    co_await engine::NextFrame();
}

void WeaponController::OnDestroy() {
    // The slide and kick callbacks capture this, so those tweens must not outlive the controller.
    KillTweens();
    Observer::Unsubscribe({this, 0});
}

engine::GameObject& WeaponController::EnsureGun() {
    // The choice is made once and kept: a Gun picture assigned after the first call is not picked
    // up while the object lives.
    if (!_gun) _gun = Gun ? &Gun->GetGameObject() : GetDevice().CreateObject("Gun", &GetGameObject());
    return *_gun;
}

void WeaponController::KillTweens() {
    if (_slide) engine::tween::Kill(_slide);
    if (_kick) engine::tween::Kill(_kick);
    // Zero means no tween is running; the completion callbacks reset their ids the same way, so a
    // finished tween is not killed later.
    _slide = _kick = 0;
}

float WeaponController::GunY() const { return _gun ? _gun->GetTransform().LocalPosition().y : RestY; }

void WeaponController::SetWeapon(std::int32_t playerId) {
    MatchInformation* match = MatchInformation::Instance();
    const PlayerInfo* player = match ? match->GetPlayer(playerId) : nullptr;
    const Weapon* weapon = player ? FindWeapon(player->WeaponID) : nullptr;
    if (weapon == nullptr) {
        // The player records only ever hold known weapons; keep the last one rather than none.
        GetDevice().Log().Warning("no weapon for player " + std::to_string(playerId));
        // No weapon has been set yet, so picture, scope and aim factor all stay untouched.
        if (!TheWeapon().weapon) return;
        weapon = &*TheWeapon().weapon;
    } else {
        TheWeapon().weapon = *weapon;
    }
    ShowPicture(*weapon);
    // An iron-sight weapon leaves the last scope angle in place, 60 at first.
    if (weapon->AimType != AimType::IronSight) _scopeFov = ScopeFieldOfView(weapon->Zoom);
    TheWeapon().compensation = CompensationFor(weapon->AimType);
}

void WeaponController::ShowPicture(const Weapon& weapon) {
    // The height used when there is no picture or no RectTransform to measure, so the bare gun
    // object slides up to 0.
    _restGunY = 0;
    engine::ui::Image* gun = Gun.Get();
    if (gun == nullptr) return;
    std::shared_ptr<engine::Sprite> sprite;
    if (const auto bytes = GetDevice().Resources().LoadBytes(weapon.PathToTexture())) {
        if (auto texture = engine::Texture::Decode(*bytes)) {
            sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)), weapon.Name);
        }
    }
    // A weapon without its own picture still shows one.
    gun->SetSprite(sprite ? sprite : MatchPictures::Gun());
    if (engine::RectTransform* rect = engine::RectTransform::Of(gun->GetGameObject())) {
        const engine::Vec2 pivot = GunPivot(weapon);
        rect->SetPivot(pivot);
        rect->SetLocalPosition({0, 0, 0});
        const engine::Vec2 reference = engine::Screen::Of(GetDevice()).Size();
        rect->SetSizeDelta(ResizeWeapon(reference, rect->AnchorMax().y, pivot.y));
        rect->SetAnchoredPosition({0, 0});
        // Read last, because pivot, size and anchored position all affect where the picture rests;
        // ShowWeapon slides to this height.
        _restGunY = rect->LocalPosition().y;
    }
    if (engine::ui::Image* scope = Scope.Get()) {
        // A scale of zero would collapse the view and a negative one would mirror it, so the
        // previous scale is kept instead.
        if (weapon.AimType != AimType::IronSight && weapon.ScopeScale > 0) {
            scope->GetTransform().SetLocalScale({weapon.ScopeScale, weapon.ScopeScale, weapon.ScopeScale});
        }
    }
}

void WeaponController::ShowWeapon() {
    const Weapon* weapon = CurrentWeapon();
    _scopeVisible = weapon && weapon->AimType != AimType::IronSight;
    _gunVisible = true;
    // Lets HideWeapon run again even when the KillTweens below cuts off a lowering before
    // OnLowered could clear the flag.
    _hiding = false;
    KillTweens();
    if (engine::ui::Image* scope = Scope.Get()) {
        engine::GameObject& view = scope->GetGameObject();
        view.SetActive(_scopeVisible);
        if (_scopeVisible) {
            view.GetTransform().SetLocalPosition({0, RestY, 0});
            engine::tween::MoveLocalY(&view.GetTransform(), _restGunY, static_cast<float>(ShowSeconds));
        }
    }
    engine::Transform& gun = EnsureGun().GetTransform();
    gun.SetLocalPosition({0, RestY, 0});
    // A kick cut off halfway may have left the gun enlarged, up to 1.7 times or beyond with the
    // overshooting ease.
    gun.SetLocalScale(engine::Vec3::One());
    _gun->SetActive(true);
    _slide = engine::tween::MoveLocalY(&gun, _restGunY, static_cast<float>(ShowSeconds))
                 .SetTarget(this)
                 .OnComplete([this] { OnRaised(); })
                 .Id();
}

void WeaponController::OnRaised() {
    // Cleared before the dispatch: a listener that starts a new slide stores its id here, and
    // clearing afterwards would lose it.
    _slide = 0;
    Observer::DispatchGameEvent(GameEvent::WeaponReady, true);
}

void WeaponController::PlayShotAnimation() {
    engine::Transform& gun = EnsureGun().GetTransform();
    if (engine::ui::Image* flash = MuzzleFlash.Get()) {
        engine::Transform& f = flash->GetTransform();
        // Copies the world position, since the flash and the gun need not share a parent.
        f.SetPosition(gun.Position());
        f.SetLocalScale({0.1f, 0.1f, 0.1f});
        flash->GetGameObject().SetActive(true);
        engine::tween::NewSequence()
            .Append(engine::tween::Scale(&f, 1.5f, 0.05f))
            .AppendCallback([flash = engine::Ref<engine::ui::Image>(flash)] {
                // The Ref is tested again because the picture may be destroyed before the sequence
                // gets here.
                if (flash) flash->GetGameObject().SetActive(false);
            })
            .SetTarget(this);
    }
    if (engine::ui::Image* scope = Scope.Get(); scope && _scopeVisible) {
        engine::Transform& view = scope->GetTransform();
        engine::tween::NewSequence()
            .Append(engine::tween::Scale(&view, 1.7f, 0.15f).SetEase(engine::tween::Ease::OutBack))
            .Append(engine::tween::Scale(&view, 1.0f, 0.1f).SetEase(engine::tween::Ease::InOutQuad))
            .SetTarget(this);
    }
    // The kick: out and back, then the zoomed view of the hit while the gun goes down.
    _kick = engine::tween::NewSequence()
                .Append(engine::tween::Scale(&gun, 1.7f, 0.15f).SetEase(engine::tween::Ease::OutBack))
                .Append(engine::tween::Scale(&gun, 1.0f, 0.1f).SetEase(engine::tween::Ease::InOutQuad))
                .SetTarget(this)
                .OnComplete([this] {
                    // Runs about 0.15 + 0.1 = 0.25 seconds after the shot. The lowering takes
                    // another 0.5, so WeaponHidden follows roughly 0.75 seconds after the shot,
                    // unless a hide was already under way.
                    _kick = 0;
                    Observer::DispatchGameEvent(GameEvent::ShowTargetZoomed, true);
                    HideWeapon();
                })
                .Id();
}

void WeaponController::HideWeapon() {
    // The kick and a HideWeapon from the room may both ask; one slide-out is enough.
    if (_hiding || !_gunVisible) return;
    // Set before the dispatch, so a listener that asks for a hide in turn is refused by the test
    // above.
    _hiding = true;
    Observer::DispatchGameEvent(GameEvent::ControlPlayerUI, true,
                                realtime::Array{realtime::Value(std::int32_t{-1}), realtime::Value(false)});
    // A raise still under way would otherwise pull the gun's height against the new slide.
    if (_slide) engine::tween::Kill(_slide);
    if (engine::ui::Image* scope = Scope.Get(); scope && _scopeVisible) {
        engine::tween::MoveLocalY(&scope->GetTransform(), RestY, static_cast<float>(HideSeconds)).SetTarget(this);
    }
    _slide = engine::tween::MoveLocalY(&EnsureGun().GetTransform(), RestY, static_cast<float>(HideSeconds))
                 .SetTarget(this)
                 .OnComplete([this] { OnLowered(); })
                 .Id();
}

void WeaponController::OnLowered() {
    _slide = 0;
    _gunVisible = false;
    _scopeVisible = false;
    _hiding = false;
    EnsureGun().SetActive(false);
    if (Scope) Scope->GetGameObject().SetActive(false);
    // Sent last: a listener may call ShowWeapon at once, and any reset placed after this would
    // undo the new raise.
    Observer::DispatchGameEvent(GameEvent::WeaponHidden, true);
}
