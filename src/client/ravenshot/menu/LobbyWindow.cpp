/*
 * Takes the opponent search from the boxes sliding in to the loading of the match scene. Show
 * resets what an earlier run moved and slides the boxes in, and the opponent box's arrival
 * triggers Connect. For a multiplayer match OnShown fills in the player's side and starts the slot
 * task, which watches _playerFound every frame. OnPlayerFound sets that flag, the slots brake to a
 * stop, and FinishSearch reveals the opponent and starts the closing animation. The resting
 * positions noted in Awake are what both the reset and the slide rely on.
 */
#include "client/ravenshot/menu/LobbyWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/FlagLoader.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MenuPicture.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "engine/Device.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/audio/AudioSource.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::text::NumberFormat;

std::shared_ptr<engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture> texture) {
    return texture ? engine::Sprite::FromTexture(std::move(texture)) : nullptr;
}

}  // namespace

void LobbyWindow::Awake() {
    // Positions are noted before any animation has touched the objects. For the level name it is
    // the parent that counts, because AnimateMatchStart moves the parent.
    for (const auto& object : {PlayerBox, OpponentBox, Pulse, VersusIcon}) RememberRest(object);
    if (LevelName && LevelName->GetGameObject().Parent()) {
        RememberRest(engine::Ref<engine::GameObject>(LevelName->GetGameObject().Parent()));
    }
    if (Beams) RememberRest(engine::Ref<engine::GameObject>(&Beams->GetGameObject()));
    // Hooked as the window wakes, when it is first shown: the opponent can be announced in that
    // very frame.
    engine::Ref<LobbyWindow> self(this);
    // The event carries no avatar, so OnPlayerFound gets its default null here and leaves the
    // opponent's picture alone.
    _foundHook = Ravenshot::ApplicationManager::PlayerFound().Add(
        [self](const std::string& name, int level, int countryId, int weaponID) {
            if (self) self->OnPlayerFound(name, level, countryId, weaponID);
        });
}

void LobbyWindow::OnDestroy() { _foundHook = {}; }

void LobbyWindow::RememberRest(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    _rests.push_back({object, object->GetTransform().LocalPosition()});
}

// An object that was not remembered counts as resting where it is now, and an empty reference
// gives the zero vector.
engine::Vec3 LobbyWindow::RestOf(const engine::Ref<engine::GameObject>& object) const {
    for (const Rest& rest : _rests) {
        if (rest.object == object) return rest.local;
    }
    return object ? object->GetTransform().LocalPosition() : engine::Vec3{};
}

void LobbyWindow::Show(std::any args) {
    // What an earlier start animation moved away comes back.
    StopAllTasks();
    for (const Rest& rest : _rests) {
        if (!rest.object) continue;
        // The tween has to go before the position is set, or it would carry the object away again
        // on its next step.
        engine::tween::Kill(&rest.object->GetTransform());
        rest.object->GetTransform().SetLocalPosition(rest.local);
    }
    // The start animation leaves the beams inactive, transparent and 15 times their size, so all
    // three are undone.
    if (Beams) {
        Beams->GetGameObject().SetActive(true);
        Beams->SetAlpha(1.0f);
        Beams->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    // Reset before the window opens: a leftover _playerFound would make Connect return early and
    // Close refuse.
    _playerFound = false;
    _settled = false;
    _searching = true;
    Closeable = true;
    BaseWindow::Show(std::move(args));
    // Has to follow the base call, because the first show wakes the window and Awake notes the
    // resting positions. Boxes shifted before that would be remembered at their shifted places.
    SlideBoxesIn();
}

void LobbyWindow::SlideBoxesIn() {
    SoundManager::PlaySound(SoundManager::Sounds::Woosh);
    // Puts a box offset from its resting x and brings it back in half a second: the player's from
    // 1500 to the left, the opponent's from 1500 to the right. A missing box that should connect
    // does so at once, since no arrival would ever start the search.
    auto slide = [this](const engine::Ref<engine::GameObject>& box, float offset, bool connectOnArrival) {
        if (!box) {
            if (connectOnArrival) Connect();
            return;
        }
        engine::Transform& transform = box->GetTransform();
        engine::tween::Kill(&transform);
        const engine::Vec3 rest = RestOf(box);
        transform.SetLocalPosition({rest.x + offset, rest.y, rest.z});
        auto tween = engine::tween::MoveLocalX(&transform, rest.x, 0.5f);
        if (connectOnArrival) {
            engine::Ref<LobbyWindow> self(this);
            tween.OnComplete([self] {
                if (self) self->Connect();
            });
        }
    };
    slide(PlayerBox, -BoxTravel, false);
    // One box alone carries the connect, so a slide-in asks for one match, not two.
    slide(OpponentBox, BoxTravel, true);
}

void LobbyWindow::Connect() {
    // A search closed while the boxes slid in asks for nothing.
    if (!_searching || _playerFound || !IsShown()) return;
    auto* app = Ravenshot::ApplicationManager::Instance();
    if (!app) {
        FailSearch("no application manager to start the match");
        return;
    }
    try {
        app->ConnectToGame(true);
    } catch (const std::exception& error) {
        FailSearch(error.what());
    }
}

// Ends through Close, which also clears _searching and cancels the connection attempt.
void LobbyWindow::FailSearch(const std::string& reason) {
    // A search that cannot find anyone says so and leaves, rather than spinning on.
    GetDevice().Log().Error("lobby: " + reason);
    MessageBoxManager::ShowInfoMessage("Connection error", "Could not connect to server.",
                                       YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
    Close();
}

void LobbyWindow::OnShown(std::any args) {
    if (const bool* backButton = std::any_cast<bool>(&args)) MenuManager::ControlBackButton(*backButton);
    MatchInformation* match = MatchInformation::Instance();
    // Without a match or a mode this is -1, which equals no index and so hides every mode
    // container.
    const int mode = match && match->GameMode ? static_cast<int>(match->GameMode->Type) : -1;
    for (std::size_t i = 0; i < ModeContainers.size(); ++i) {
        if (ModeContainers[i]) ModeContainers[i]->SetActive(static_cast<int>(i) == mode);
    }
    if (match && mode == static_cast<int>(ModeType::Practice)) {
        if (LevelName) LevelName->SetText(match->Level.Name);
    } else if (match && mode == static_cast<int>(ModeType::Multiplayer)) {
        if (LevelName) LevelName->SetText(match->Level.Name);
        if (Background) Background->SetSprite(MenuPicture::Load(match->Level.BackgroundPath));
        if (PlayerData* player = DataHolder::Player()) {
            if (PlayerName) PlayerName->SetText(player->Name);
            if (PlayerLevel) PlayerLevel->SetText(std::to_string(player->Level()));
            if (PlayerFlag) PlayerFlag->SetSprite(SpriteOf(FlagLoader::GetFlag(player->Country)));
            // The player's active weapon is looked up by aim type, so the level decides which
            // weapon the box shows.
            const int aimType = static_cast<int>(match->Level.UsedAimType);
            if (const Weapon* weapon = DataHolder::FindWeapon(player->GetActiveWeaponID(aimType))) {
                ConfigurateWeaponView(PlayerWeapon, *weapon);
            }
            // A missing or empty avatar leaves the picture that is already on the image.
            if (PlayerAvatar && player->Avatar && !player->Avatar->Empty()) {
                PlayerAvatar->SetSprite(SpriteOf(player->Avatar));
            }
        }
        // From here the opponent's side goes back to its searching look, because an earlier search
        // may have left a name, a computer mark, a hidden frame and hidden slots.
        if (OpponentName) OpponentName->SetText(SearchingText);
        if (OpponentKind) OpponentKind->GetGameObject().SetActive(false);
        if (SearchFrame) SearchFrame->SetActive(true);
        for (const auto& slot : Slots) {
            if (slot) slot->GetGameObject().SetActive(true);
        }
        StartTask(AnimatePlayerSearch());
    }
    WindowShown.Raise(*this);
}

// Fills either side's weapon box. Parts the view does not have are skipped, so a partly wired view
// still works.
void LobbyWindow::ConfigurateWeaponView(const WeaponView& view, const Weapon& weapon) const {
    const int weaponClass = static_cast<int>(weapon.Class);
    if (view.Name) view.Name->SetText(weapon.Name);
    if (view.ClassImage) {
        // A class without a colour in the list keeps the image's present colour instead of reading
        // past the end.
        if (weaponClass >= 0 && weaponClass < static_cast<int>(ClassColors.size())) {
            view.ClassImage->SetColor(ClassColors[static_cast<std::size_t>(weaponClass)]);
        }
        // The stars are the class image's descendants, inactive ones included, in hierarchy order.
        std::vector<engine::GameObject*> stars;
        // A depth-first walk with an explicit stack. Children are pushed in reverse so that the
        // first one is popped first, which keeps the stars in hierarchy order.
        std::vector<engine::GameObject*> pending(view.ClassImage->GetGameObject().Children().rbegin(),
                                                 view.ClassImage->GetGameObject().Children().rend());
        while (!pending.empty()) {
            engine::GameObject* star = pending.back();
            pending.pop_back();
            stars.push_back(star);
            pending.insert(pending.end(), star->Children().rbegin(), star->Children().rend());
        }
        // Star i is lit when the class number is at least i: class 0 lights one star, class 2
        // lights three.
        for (std::size_t i = 0; i < stars.size(); ++i) stars[i]->SetActive(weaponClass >= static_cast<int>(i));
    }
    if (view.Preview) view.Preview->SetSprite(MenuPicture::Load(weapon.PathToPreviewTexture()));
    if (view.Range) view.Range->SetText(std::to_string(weapon.SightingRange));
    if (view.ShotTime) view.ShotTime->SetText(NumberFormat::ToString(weapon.ShotTime));
    // Zoom is stored in hundredths, so 250 is shown as 2.5.
    if (view.Zoom) view.Zoom->SetText(NumberFormat::ToString(weapon.Zoom / 100.0f));
}

bool LobbyWindow::OpponentIsComputer() {
    const MatchInformation* match = MatchInformation::Instance();
    if (!match) return false;
    return std::any_of(match->Players.begin(), match->Players.end(), [](const PlayerInfo& p) { return p.IsAI; });
}

void LobbyWindow::OnPlayerFound(const std::string& name, int level, int countryId, int weaponID,
                                std::shared_ptr<engine::Texture> avatar) {
    // An opponent announced while the window is not shown is ignored, so a later show does not
    // start out as already found.
    if (!IsShown()) return;
    Closeable = false;
    // This flag makes the slots brake, ends the waiting loop used when there are too few slots,
    // and makes Close refuse.
    _playerFound = true;
    if (Audio) SoundManager::StopSpinLoop(*Audio);
    MenuManager::ControlBackButton(false);
    if (OpponentName) OpponentName->SetText(name);
    if (OpponentKind) OpponentKind->GetGameObject().SetActive(OpponentIsComputer());
    if (OpponentFlag) OpponentFlag->SetSprite(SpriteOf(FlagLoader::GetFlag(countryId)));
    if (avatar && !avatar->Empty()) {
        if (OpponentAvatar) OpponentAvatar->SetSprite(SpriteOf(avatar));
        if (MatchInformation* match = MatchInformation::Instance(); match && match->Players.size() >= 2) {
            const auto& first = match->Players[0].AssosiatedNetworkPlayer;
            // Player 0 is the local one when it is not the computer and its network player is
            // absent or local. The avatar then belongs to player 1; otherwise player 0 is the
            // opponent and receives it.
            const bool firstIsLocal = !match->Players[0].IsAI && (!first || first->isLocal);
            match->Players[firstIsLocal ? 1 : 0].Avatar = avatar;
        }
    }
    if (OpponentLevel) OpponentLevel->SetText(std::to_string(level));
    if (const Weapon* weapon = DataHolder::FindWeapon(weaponID)) ConfigurateWeaponView(OpponentWeapon, *weapon);
}

// Until an opponent is found, and afterwards while the first slot is at or above its resting
// height, the speed is driven towards the maximum. SlotInterpolation is 5 and the factor is capped
// at 1, so 300 becomes 2000 in one call. Braking thus starts once the first slot has wrapped round
// and is coming up from below.
float LobbyWindow::NextSlotSpeed(float speed, bool found, float firstY, float lowest) {
    if (!found || firstY >= 0.0f) {
        if (speed < SlotMaxSpeed) speed += (SlotMaxSpeed - speed) * std::min(1.0f, SlotInterpolation);
        return speed;
    }
    // Close enough to rest. The exact 0 returned here is what ends the loop in
    // AnimatePlayerSearch.
    if (std::fabs(firstY) < 0.2f) return 0.0f;
    // Both heights are negative, so the ratio is positive and shrinks as the slot rises. With
    // lowest at -600, a slot at -60 gives 2000 * 0.1 * 5 = 1000, and from -120 downwards the speed
    // stays at 2000. The floor of 0.1 keeps the slot creeping until it is within 0.2.
    return std::clamp(SlotMaxSpeed * (firstY / lowest) * 5.0f, 0.1f, SlotMaxSpeed);
}

engine::Task LobbyWindow::AnimatePlayerSearch() {
    std::vector<engine::RectTransform*> slots;
    for (const auto& slot : Slots) {
        if (slot) slots.push_back(slot.Get());
    }
    // With fewer than three slots there is no strip to spin.
    if (slots.size() < 3) {
        while (!_playerFound) co_await engine::NextFrame();
        FinishSearch();
        co_return;
    }
    float speed = SlotStartSpeed;
    const float height = slots[0]->Size().y;
    // Height at which a slot re-enters the strip. Five slots 200 high give -200 * 3 = -600;
    // leaving above 400 and returning at -600 spans 1000, exactly five heights, so the spacing
    // holds. The first slot's height stands for all of them.
    const float lowest = -height * static_cast<float>(slots.size() - 2);
    if (Audio) SoundManager::StartSpinLoop(*Audio);
    // A fixed step is used for each frame, so the travel per frame depends on the speed alone and
    // a long frame cannot throw a slot past its stop.
    const float step = static_cast<float>(GetDevice().Time().FixedDeltaTime());
    for (;;) {
        speed = NextSlotSpeed(speed, _playerFound, slots[0]->LocalPosition().y, lowest);
        for (engine::RectTransform* slot : slots) {
            // Wrapping comes before the move, so a slot that went over the top in the last frame
            // starts this one from the bottom.
            if (slot->LocalPosition().y > 2.0f * slot->Size().y) slot->SetLocalPosition({0.0f, lowest, 0.0f});
        }
        for (engine::RectTransform* slot : slots) {
            slot->SetLocalPosition({0.0f, slot->LocalPosition().y + speed * step, 0.0f});
        }
        // Comparing with exactly 0 works because NextSlotSpeed returns either a literal 0 or,
        // while braking, at least 0.1.
        if (speed == 0.0f) break;
        co_await engine::NextFrame();
    }
    FinishSearch();
}

// The first slot may still be up to 0.2 off, so it is set exactly on the origin, and the others
// are hidden. Then the opponent's flag, level, picture and weapon appear together.
void LobbyWindow::FinishSearch() {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        if (!Slots[i]) continue;
        if (i == 0) {
            Slots[i]->SetLocalPosition({0.0f, 0.0f, 0.0f});
        } else {
            Slots[i]->GetGameObject().SetActive(false);
        }
    }
    if (OpponentFlag && OpponentFlag->GetGameObject().Parent()) OpponentFlag->GetGameObject().Parent()->SetActive(true);
    if (OpponentLevel && OpponentLevel->GetGameObject().Parent()) {
        OpponentLevel->GetGameObject().Parent()->SetActive(true);
    }
    if (SearchFrame) SearchFrame->SetActive(false);
    if (OpponentPictureContainer) OpponentPictureContainer->SetActive(true);
    if (OpponentWeaponContainer) OpponentWeaponContainer->SetActive(true);
    _settled = true;
    StartTask(AnimateMatchStart());
}

engine::Task LobbyWindow::AnimateMatchStart() {
    co_await engine::Seconds(1.5);
    SoundManager::PlaySound(SoundManager::Sounds::WooshLow);
    auto move = [](const engine::Ref<engine::GameObject>& object, engine::Vec3 offset) {
        if (!object) return;
        engine::Transform& transform = object->GetTransform();
        // The target is counted from where the object is now. Show brings it back later from the
        // remembered positions.
        engine::tween::MoveLocal(&transform, transform.LocalPosition() + offset, 1.0f)
            .SetEase(engine::tween::Ease::InCubic);
    };
    move(PlayerBox, {-BoxTravel, 0.0f, 0.0f});
    move(OpponentBox, {BoxTravel, 0.0f, 0.0f});
    move(Pulse, {0.0f, BoxTravel, 0.0f});
    move(VersusIcon, {0.0f, BoxTravel, 0.0f});
    if (LevelName && LevelName->GetGameObject().Parent()) {
        engine::Transform& parent = LevelName->GetGameObject().Parent()->GetTransform();
        // This move is in world height, unlike the local ones above, and its target is measured
        // from the label although the parent is what moves.
        engine::tween::MoveY(&parent, LevelName->GetGameObject().GetTransform().Position().y + BoxTravel, 1.0f)
            .SetEase(engine::tween::Ease::InCubic);
    }
    if (Manager) Manager->DisableCrossScreenPanelAnimated();
    // The scene load normally waits for the beams to finish growing, so without beams it has to be
    // started here.
    if (!Beams) {
        if (auto* app = Ravenshot::ApplicationManager::Instance()) app->LoadMainSceneMultiplayer();
        co_return;
    }
    engine::Ref<engine::ui::CanvasGroup> beams(Beams.Get());
    engine::tween::To<float>([beams] { return beams ? beams->Alpha() : 0.0f; },
                             [beams](float a) {
                                 if (beams) beams->SetAlpha(a);
                             },
                             0.0f, 1.0f)
        .SetEase(engine::tween::Ease::OutCubic);
    engine::tween::Scale(&beams->GetGameObject().GetTransform(), 15.0f, 1.0f)
        .SetEase(engine::tween::Ease::InCubic)
        .OnComplete([beams] {
            // The beams may be destroyed during the second the tween takes.
            if (!beams) return;
            beams->GetGameObject().SetActive(false);
            if (auto* app = Ravenshot::ApplicationManager::Instance()) app->LoadMainSceneMultiplayer();
        });
}

// Clearing _searching stops a slide-in that is still running from connecting after the window has
// closed, and the connection attempt is cancelled before the base closes.
void LobbyWindow::Close() {
    if (_playerFound) {
        GetDevice().Log().Warning("Could not close with another player already found.");
        return;
    }
    _searching = false;
    if (auto* app = Ravenshot::ApplicationManager::Instance()) app->CancelConnect();
    BaseWindow::Close();
}
