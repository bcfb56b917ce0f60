#pragma once

#include <optional>

#include "client/ravenshot/app/Initializable.h"
#include "client/ravenshot/data/Weapon.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "engine/Vec2.h"
#include "realtime/Value.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

// Loads the moving player's weapon at every move, slides the gun (and a scope view) in, kicks it
// at the shot and slides it out. Publishes the current weapon and the aim-type factor.
class WeaponController : public Initializable {
public:
    static constexpr double ShowSeconds = 0.25;
    static constexpr double HideSeconds = 0.5;
    static constexpr double KickSeconds = 0.15 + 0.1;
    static constexpr float RestY = -1000.0f;

    static const Weapon* CurrentWeapon();
    // 1 iron sights, 0.2 marksman, 0.05 the long scope: every aiming angle scales with it.
    static float Compensation();
    static float CompensationFor(AimType aimType);
    // The scope camera's vertical field of view for a magnification (4 gives 12.475 degrees).
    static float ScopeFieldOfView(float zoom);
    // The gun picture's size: the reference width, and a height that puts the pivot at the same
    // place on every screen. A pivot y of 0 counts as 0.5.
    // The gun picture's pivot: the weapon's own, the centre when it has none (y 0 counts as 0.5,
    // as in ResizeWeapon).
    static engine::Vec2 GunPivot(const Weapon& weapon);
    static engine::Vec2 ResizeWeapon(engine::Vec2 referenceSize, float anchorMaxY, float pivotY);
    // The weapon of that id from the game's list, loading the list first; none when unknown.
    static const Weapon* FindWeapon(std::int32_t id);

    // Scene data: the gun picture, the scope's view and the muzzle flash, on the canvas. Without a
    // gun picture the controller keeps a bare object of its own, so the timing is the same.
    engine::Ref<engine::ui::Image> Gun;
    engine::Ref<engine::ui::Image> Scope;
    engine::Ref<engine::ui::Image> MuzzleFlash;

    engine::Task Init(std::any arg) override;

    void SetWeapon(std::int32_t playerId);
    void PlayShotAnimation();
    void ShowWeapon();
    void HideWeapon();

    bool GunVisible() const { return _gunVisible; }
    bool ScopeVisible() const { return _scopeVisible; }
    // The gun's local height: RestY when out of sight, its rest height when raised.
    float GunY() const;
    engine::GameObject* GunObject() const { return _gun.Get(); }
    float ScopeFieldOfView() const { return _scopeFov; }

protected:
    void OnDestroy() override;

private:
    void ShowPicture(const Weapon& weapon);
    engine::GameObject& EnsureGun();
    void OnRaised();
    void OnLowered();
    void KillTweens();

    engine::Ref<engine::GameObject> _gun;
    bool _gunVisible = false;
    bool _scopeVisible = false;
    float _restGunY = 0;
    float _scopeFov = 60.0f;
    bool _hiding = false;
    int _slide = 0;
    int _kick = 0;
};
