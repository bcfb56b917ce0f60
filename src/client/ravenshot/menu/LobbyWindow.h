#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/Vec3.h"

namespace engine {
class AudioSource;
class RectTransform;
class Texture;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The opponent search: the local player's box and the opponent's, a slot machine of avatars while
// the search runs, the opponent once found (marked when it is the computer), then the start
// animation that ends in the match scene.
class LobbyWindow : public BaseWindow {
public:
    static constexpr float BoxTravel = 1500.0f;
    static constexpr float SlotStartSpeed = 300.0f;
    static constexpr float SlotMaxSpeed = 2000.0f;
    static constexpr float SlotInterpolation = 5.0f;
    static constexpr const char* SearchingText = "Searching...";
    static constexpr const char* ComputerText = "Computer";

    struct WeaponView {
        engine::Ref<engine::ui::Text> Name;
        // Its descendants are the class stars.
        engine::Ref<engine::ui::Image> ClassImage;
        engine::Ref<engine::ui::Image> Preview;
        engine::Ref<engine::ui::Text> Range;
        engine::Ref<engine::ui::Text> ShotTime;
        engine::Ref<engine::ui::Text> Zoom;
    };

    // One per game mode, at the mode type's number.
    std::vector<engine::Ref<engine::GameObject>> ModeContainers;
    engine::Ref<engine::GameObject> OpponentPictureContainer;
    engine::Ref<engine::GameObject> SearchFrame;
    engine::Ref<engine::ui::Text> LevelName;
    engine::Ref<engine::ui::Image> Background;
    engine::Ref<engine::ui::Text> PlayerName;
    engine::Ref<engine::ui::Image> PlayerAvatar;
    engine::Ref<engine::ui::Text> PlayerLevel;
    engine::Ref<engine::ui::Image> PlayerFlag;
    WeaponView PlayerWeapon;
    engine::Ref<engine::GameObject> OpponentWeaponContainer;
    engine::Ref<engine::ui::Text> OpponentName;
    engine::Ref<engine::ui::Image> OpponentAvatar;
    engine::Ref<engine::ui::Text> OpponentLevel;
    engine::Ref<engine::ui::Image> OpponentFlag;
    // Shown when the opponent is the computer.
    engine::Ref<engine::ui::Text> OpponentKind;
    WeaponView OpponentWeapon;
    // One per weapon class.
    std::vector<engine::Color> ClassColors;
    engine::Ref<engine::GameObject> PlayerBox;
    engine::Ref<engine::GameObject> OpponentBox;
    engine::Ref<engine::ui::CanvasGroup> Beams;
    engine::Ref<engine::GameObject> Pulse;
    engine::Ref<engine::GameObject> VersusIcon;
    // Stacked vertically; the first one comes to rest at its parent's origin.
    std::vector<engine::Ref<engine::RectTransform>> Slots;
    engine::Ref<engine::AudioSource> Audio;

    void Show(std::any args) override;
    void OnShown(std::any args) override;
    // Cancels the search; refused (logged) once the opponent is found.
    void Close() override;
    float GetShowTransitionTime() const override { return 0.5f; }

    void OnPlayerFound(const std::string& name, int level, int countryId, int weaponID,
                       std::shared_ptr<engine::Texture> avatar = nullptr);
    void ConfigurateWeaponView(const WeaponView& view, const Weapon& weapon) const;

    bool PlayerFound() const { return _playerFound; }
    bool Searching() const { return _searching; }
    bool SlotsSettled() const { return _settled; }
    // The next speed of the slots from the current one and the first slot's height.
    static float NextSlotSpeed(float speed, bool found, float firstY, float lowest);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task AnimatePlayerSearch();
    engine::Task AnimateMatchStart();
    void FinishSearch();
    void SlideBoxesIn();
    void Connect();
    void FailSearch(const std::string& reason);
    static bool OpponentIsComputer();

    struct Rest {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 local;
    };
    void RememberRest(const engine::Ref<engine::GameObject>& object);
    engine::Vec3 RestOf(const engine::Ref<engine::GameObject>& object) const;

    std::vector<Rest> _rests;
    engine::Subscription _foundHook;
    bool _playerFound = false;
    bool _searching = false;
    bool _settled = false;
};
