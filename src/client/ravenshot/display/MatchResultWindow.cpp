/*
 * Shows how a match ended and then leads the player out of it. Show puts up the level's background
 * and picks the screen by mode: practice and tutorial fade in a panel and leave the match, while
 * multiplayer runs a timed task. That task fills in names, scores and avatars, slides the boxes
 * in, plays the experience reward and finally calls the application manager's Exit. MakeReward
 * asks the service for the experience and runs the bar animation, which passes a level change on
 * through _levelUp. Most scene references are tested before use, so a missing one drops its part
 * of the screen.
 */
#include "client/ravenshot/display/MatchResultWindow.h"

#include <algorithm>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/PlayerData.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/Waits.h"

namespace tw = engine::tween;
using engine::text::NumberFormat;

namespace {

// Sideways distance for things moved off their place; the sign chooses the side, negative for
// left.
constexpr float kSlide = 1500.0f;

// Adds the group when the object has none, so callers can fade any object.
engine::ui::CanvasGroup& Group(engine::GameObject& object) {
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    return group ? *group : object.AddComponent<engine::ui::CanvasGroup>();
}

// Works on Position and sets z to 0, unlike SlideBack, which works on the local position and keeps
// z.
void ShiftX(const engine::Ref<engine::GameObject>& object, float by) {
    if (!object) return;
    engine::Transform& t = object->GetTransform();
    const engine::Vec3 at = t.Position();
    t.SetPosition({at.x + by, at.y, 0.0f});
}

// Moves an object back to where it stood, from `by` units to the side.
void SlideBack(const engine::Ref<engine::GameObject>& object, float by, float seconds) {
    if (!object) return;
    engine::Transform* t = &object->GetTransform();
    // Home has to be read before the object is moved, since it is where the tween ends. With home
    // x 40 and by -1500, the object starts at -1460 and returns to 40.
    const engine::Vec3 home = t->LocalPosition();
    t->SetLocalPosition({home.x + by, home.y, home.z});
    tw::MoveLocal(t, home, seconds).SetEase(engine::tween::Ease::OutCubic);
}

}  // namespace

void MatchResultWindow::Awake() {
    if (BackToMenu) BackToMenu->onClick.AddListener(*this, [this] { BackToMenuButton(); });
    if (NextMatch) NextMatch->onClick.AddListener(*this, [this] { NextMatchButton(); });
}

void MatchResultWindow::Show(ModeType currentMode, const realtime::Value& args) {
    MatchInformation* match = MatchInformation::Instance();
    const std::string path = match ? match->Level.BackgroundPath : std::string();
    // Without its picture the window still shows, and the match is still left.
    std::shared_ptr<engine::Texture> texture;
    // An empty path skips the load and ends in the "missing" warning. Every failure here leaves
    // texture null, and the window opens regardless.
    if (const auto bytes = path.empty() ? std::nullopt : GetDevice().Resources().LoadBytes(path)) {
        std::string why;
        if (auto decoded = engine::Texture::Decode(*bytes, &why)) {
            texture = std::make_shared<engine::Texture>(std::move(*decoded));
        } else {
            GetDevice().Log().Warning("the level's background \"" + path + "\" is no picture: " + why);
        }
    } else {
        GetDevice().Log().Warning("the level's background \"" + path + "\" is missing; the result shows without it");
    }
    if (texture && WindowImage) WindowImage->SetSprite(engine::Sprite::FromTexture(texture));
    GetGameObject().SetActive(true);
    switch (currentMode) {
        case ModeType::Multiplayer:
            ShowMultiplayerResultScreen(args);
            break;
        case ModeType::Practice:
            ShowPanel(PracticeResults);
            break;
        case ModeType::Tutorial:
            ShowPanel(TutorialResults);
            break;
        // Other modes get the window with its background, but no panel and no automatic leave.
        default:
            break;
    }
}

// Fades the panel in over half a second and then leaves the match. Without a panel there is no
// fade to wait for, so it leaves at once and the player isn't stuck here.
void MatchResultWindow::ShowPanel(const engine::Ref<engine::GameObject>& panel) {
    if (!panel) {
        LeaveMatch();
        return;
    }
    panel->SetActive(true);
    engine::ui::CanvasGroup* group = &Group(*panel);
    // The window may be gone when the fade ends, so the callback holds a Ref and tests it instead
    // of using this.
    const engine::Ref<MatchResultWindow> self(this);
    tw::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 0.5f)
        .SetEase(engine::tween::Ease::OutCubic)
        .SetTarget(group)
        .OnComplete([self] {
            if (self) self->LeaveMatch();
        });
}

// The scene manager handles leaving when there is one. Without it, the playing flag is cleared
// here and the application manager leaves the room.
void MatchResultWindow::LeaveMatch() {
    ++_leaveRequests;
    if (MainSceneManager* scene = MainSceneManager::Instance()) {
        scene->LeaveRoom();
        return;
    }
    MainSceneManager::SetPlaying(false);
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->LeaveRoom();
}

void MatchResultWindow::BackToMenuButton() { LeaveMatch(); }

// Does nothing when no scene manager exists.
void MatchResultWindow::NextMatchButton() {
    if (MainSceneManager* scene = MainSceneManager::Instance()) scene->InstantNewGame(false);
}

// The decisive result is the sixth cell, so an array of five or fewer has none.
std::optional<float> MatchResultWindow::ExtractDecisiveResult(const realtime::FloatArray& source) {
    if (source.size() > 5) return source[5];
    return std::nullopt;
}

void MatchResultWindow::ShowMultiplayerResultScreen(const realtime::Value& args) {
    if (MultiplayerResults) MultiplayerResults->SetActive(true);
    StartTask(MultiplayerRoutine(args));
}

// Takes args by value because the task outlives the call that started it; parts, localCells and
// otherCells point into this copy across the waits.
engine::Task MatchResultWindow::MultiplayerRoutine(realtime::Value args) {
    _animating = true;
    ShiftX(MenuButtonObject, -kSlide);
    ShiftX(NextMatchObject, kSlide);
    const auto* parts = args.TryGet<realtime::Array>();
    // args holds the win flag, the local player's cells and the other player's cells, in that
    // order. A missing or wrongly typed flag counts as a loss, and missing cells mean no decisive
    // result.
    const bool* won = parts && parts->size() > 0 ? (*parts)[0].TryGet<bool>() : nullptr;
    _matchWon = won && *won;
    const realtime::FloatArray none;
    const auto* localCells = parts && parts->size() > 1 ? (*parts)[1].TryGet<realtime::FloatArray>() : nullptr;
    const auto* otherCells = parts && parts->size() > 2 ? (*parts)[2].TryGet<realtime::FloatArray>() : nullptr;
    const std::optional<float> localDecisive = ExtractDecisiveResult(localCells ? *localCells : none);
    const std::optional<float> otherDecisive = ExtractDecisiveResult(otherCells ? *otherCells : none);

    MatchInformation* match = MatchInformation::Instance();
    if (match) {
        if (LevelName) LevelName->SetText(match->Level.Name);
        if (const PlayerData* player = DataHolder::Player(); player && LocalPlayerName) {
            LocalPlayerName->SetText(player->Name);
        }
        // Either player lookup may throw. Catching it here costs only the names and scores, and
        // the rest of the routine, including the reward and the exit, still runs.
        try {
            const PlayerInfo& me = match->GetLocalPlayer();
            const PlayerInfo& other = match->GetSecondPlayer();
            if (EnemyPlayerName) {
                // The network nickname is used only online and when the opponent has a network
                // player; otherwise the name from the match data stands.
                EnemyPlayerName->SetText(MainSceneManager::Online() && other.AssosiatedNetworkPlayer
                                             ? other.AssosiatedNetworkPlayer->nickName
                                             : other.Name);
            }
            if (MainSceneManager::Online() && other.Avatar && EnemyPlayerAvatar) {
                EnemyPlayerAvatar->SetSprite(engine::Sprite::FromTexture(other.Avatar));
            }
            // A decisive result other than zero is added to the score and shown with one decimal:
            // 30 and 9.5 give "39.5". Without one, the score is formatted alone.
            const auto total = [](const PlayerInfo& p, const std::optional<float>& decisive) {
                if (decisive && *decisive != 0) return NumberFormat::ToString(p.CurrentScore + *decisive, "F1");
                return NumberFormat::ToString(p.CurrentScore);
            };
            if (LocalPlayerTotalScore) LocalPlayerTotalScore->SetText(total(me, localDecisive));
            if (EnemyPlayerTotalScore) EnemyPlayerTotalScore->SetText(total(other, otherDecisive));
        } catch (const std::exception& e) {
            GetDevice().Log().Warning(std::string("the result screen has no players: ") + e.what());
        }
    }
    if (const PlayerData* player = DataHolder::Player(); player && player->Avatar && LocalPlayerAvatar) {
        LocalPlayerAvatar->SetSprite(engine::Sprite::FromTexture(player->Avatar));
    }
    if (WindowImage && BackgroundImage) BackgroundImage->SetSprite(WindowImage->GetSprite());
    // Index 0 is for a win and 1 for a loss, here and in WinCrowns.
    if (WinBeams[_matchWon ? 0 : 1]) WinBeams[_matchWon ? 0 : 1]->SetActive(true);

    const std::int64_t xp = DataHolder::Player() ? DataHolder::Player()->Experience : 0;
    if (ExpSlider) {
        // The bar covers only the current level: with a cut-off of 100, a cap of 300 and 250
        // experience, it runs to 200 and stands at 150.
        ExpSlider->SetMaxValue(static_cast<float>(CommonUtils::GetExpCap(xp) - CommonUtils::GetExpToCutOff(xp)));
        ExpSlider->SetValue(static_cast<float>(xp - CommonUtils::GetExpToCutOff(xp)));
    }
    if (LevelText) LevelText->SetText(std::to_string(CommonUtils::ExpToLevel(xp)));

    SlideBack(LocalBox, -kSlide, 0.5f);
    SlideBack(EnemyBox, kSlide, 0.5f);
    co_await engine::Seconds(0.5);
    if (const auto& crown = WinCrowns[_matchWon ? 0 : 1]) {
        // The crown is raised by 500 before it is activated, so it isn't seen at its final place
        // before it drops.
        engine::Transform* t = &crown->GetTransform();
        const engine::Vec3 home = t->LocalPosition();
        t->SetLocalPosition({home.x, home.y + 500.0f, home.z});
        crown->SetActive(true);
        tw::MoveLocal(t, home, 1.5f).SetEase(engine::tween::Ease::OutBounce);
    }
    co_await engine::Seconds(0.5);
    // A copy, because the awards below are used after long waits. Without match data the default
    // level's values apply.
    const MultiplayerLevel level = match ? match->Level : MultiplayerLevel{};
    engine::Task exp = MakeReward(Reward::RewardType::Exp, _matchWon ? level.WinExp : level.LoseExp, {});
    // Waits for the whole reward animation, because Exit must not come before it is done.
    co_await exp;
    if (_matchWon) {
        engine::Task coins = MakeReward(Reward::RewardType::Currency, 2 * level.Fee, {});
        co_await coins;
    }
    _animating = false;
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->Exit();
}

// Plays one reward from start to end: the copy slides in, is spent, the request goes out, the bar
// fills, and the copy slides away. Currency rewards return at the first check, so they add no
// delay.
engine::Task MatchResultWindow::MakeReward(Reward::RewardType type, std::int32_t value, engine::Vec3 moveToPos) {
    // Only experience is shown; coins and dollars are the platform's.
    if (type != Reward::RewardType::Exp || !RewardTemplate || !RewardContainer) co_return;
    engine::GameObject* copy = engine::GameObject::Create<engine::RectTransform>("Reward", RewardContainer.Get());
    Reward* reward = &copy->AddComponent<Reward>();
    reward->RewardIcons = RewardTemplate->RewardIcons;
    engine::GameObject* icon = engine::GameObject::Create<engine::RectTransform>("Icon", copy);
    reward->Icon = &icon->AddComponent<engine::ui::Image>();
    engine::GameObject* number = engine::GameObject::Create<engine::RectTransform>("Value", copy);
    reward->ValueText = &number->AddComponent<engine::ui::Text>();
    reward->Init(type, value);
    engine::Transform* t = &copy->GetTransform();
    // Starts to the right of its target and later leaves to the left.
    t->SetLocalPosition({moveToPos.x + kSlide, moveToPos.y, 0.0f});
    SoundManager::PlaySound(SoundManager::Sounds::Woosh);
    tw::MoveLocal(t, moveToPos, RewardMoveTime).SetEase(engine::tween::Ease::OutCubic);
    // Half a move time longer than the slide, so the reward rests in place before it is spent.
    co_await engine::Seconds(1.5 * RewardMoveTime);
    reward->Spend();
    co_await engine::Seconds(RewardMoveTime);
    // The score service decides what a match is worth; the window only asks.
    NetworkingObserver::Dispatch(NetworkingEvent::OnMatchFinished, RequestType::AddExp, NetArg(value));
    _experienceAsked += value;
    // The bar counts up from the total known at this moment and doesn't wait for the service's
    // answer.
    const std::int64_t oldExp = DataHolder::Player() ? DataHolder::Player()->Experience : 0;
    engine::Task bar = AnimateExpFiller(value, oldExp);
    co_await bar;
    SoundManager::PlaySound(SoundManager::Sounds::Woosh);
    // The tween ends after this routine has moved on, so its callback checks that the copy still
    // exists before destroying it.
    const engine::Ref<engine::GameObject> copyRef(copy);
    tw::MoveLocalX(t, -kSlide, RewardMoveTime).SetEase(engine::tween::Ease::InCubic).OnComplete([copyRef] {
        if (copyRef) engine::Device::Current().Destroy(copyRef.Get());
    });
    // Waits for only half of the slide, so what follows overlaps the end of it.
    co_await engine::Seconds(0.5 * RewardMoveTime);
    if (_levelUp) {
        // Cleared before the popup so that a later reward doesn't show the same level-up again.
        _levelUp = false;
        co_await engine::Seconds(0.5 * RewardMoveTime);
        engine::Task up = LevelUpAnimation(CommonUtils::ExpToLevel(oldExp + value));
        co_await up;
    }
}

// Moves the bar one step and takes that step off add. Steps are 10 while more than 10 remain and
// then 1, so 25 takes 10, 10 and five single steps, and add ends at exactly 0.
void MatchResultWindow::StepExpBar(ExpBar& bar, std::int64_t& add) {
    if (add <= 0) return;
    const std::int64_t step = add <= 10 ? 1 : 10;
    bar.value += static_cast<float>(step);
    bar.xp += step;
    add -= step;
    // Reached or passed: what lies over the old level's end carries into the new level's bar.
    if (bar.value >= bar.maxValue) {
        // Both numbers are recomputed from the new total. At 195 of 200 with 295 experience, a
        // step of 10 gives 305; if the new level's cut-off is 300, the bar restarts at 5.
        bar.maxValue = static_cast<float>(CommonUtils::GetExpCap(bar.xp) - CommonUtils::GetExpToCutOff(bar.xp));
        bar.value = static_cast<float>(bar.xp - CommonUtils::GetExpToCutOff(bar.xp));
        bar.levelUp = true;
    }
}

// Without a slider nothing is counted and _levelUp stays unset, so the level popup is skipped as
// well.
engine::Task MatchResultWindow::AnimateExpFiller(std::int64_t add, std::int64_t oldExp) {
    if (!ExpSlider) co_return;
    // Starts from what the slider shows, which MultiplayerRoutine set from the same experience
    // total.
    ExpBar bar{ExpSlider->Value(), ExpSlider->MaxValue(), oldExp, false};
    while (add > 0) {
        StepExpBar(bar, add);
        ExpSlider->SetMaxValue(bar.maxValue);
        ExpSlider->SetValue(bar.value);
        if (bar.levelUp) {
            _levelUp = true;
            // The local flag is reset so that the level text is rewritten only on steps that pass
            // a level's end, while _levelUp stays set for MakeReward.
            bar.levelUp = false;
            if (LevelText) LevelText->SetText(std::to_string(CommonUtils::ExpToLevel(bar.xp)));
        }
        co_await engine::Seconds(0.01);
    }
}

// Runs for about three seconds: the popup fades in, the level badge springs up, holds and shrinks,
// and the popup fades out. The waits match the tween lengths, so a changed duration needs its wait
// changed too.
engine::Task MatchResultWindow::LevelUpAnimation(int newLevel) {
    if (!LevelUpContainer) co_return;
    engine::ui::CanvasGroup* group = &Group(*LevelUpContainer);
    // Set to transparent before activation so that the popup doesn't flash at full strength.
    group->SetAlpha(0);
    if (LvlUpPopupLevelText) LvlUpPopupLevelText->SetText(std::to_string(newLevel));
    LevelUpContainer->SetActive(true);
    if (LvlContainer) LvlContainer->GetTransform().SetLocalScale({0, 0, 0});
    SoundManager::PlaySound(SoundManager::Sounds::LevelUp);
    tw::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 0.5f)
        .SetEase(engine::tween::Ease::OutCubic)
        .SetTarget(group);
    co_await engine::Seconds(0.5);
    if (LvlContainer) tw::Scale(&LvlContainer->GetTransform(), 1.0f, 0.5f).SetEase(engine::tween::Ease::OutElastic);
    // Half a second for the badge to grow and one second to read it.
    co_await engine::Seconds(1.5);
    if (LvlContainer) tw::Scale(&LvlContainer->GetTransform(), 0.0f, 0.5f).SetEase(engine::tween::Ease::InElastic);
    co_await engine::Seconds(0.5);
    tw::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, 0.5f)
        .SetEase(engine::tween::Ease::InCubic)
        .SetTarget(group);
    co_await engine::Seconds(0.5);
    // Comes after the fade-out has had its half second; earlier, it would cut the fade short.
    LevelUpContainer->SetActive(false);
}

// Returns at once; the counting goes on in a task that holds a Ref, since the text may be
// destroyed meanwhile.
void MatchResultWindow::ChangeNumberValueInText(engine::ui::Text& text, std::int64_t newValue) {
    StartTask(CountText(engine::Ref<engine::ui::Text>(&text), newValue));
}

engine::Task MatchResultWindow::CountText(engine::Ref<engine::ui::Text> text, std::int64_t newValue) {
    std::string shown = text ? text->GetText() : std::string();
    // The number is shown with spaces between groups, so "1 250" must become "1250" before it is
    // read.
    std::erase(shown, ' ');
    std::int64_t value = Reward::ShownNumber(shown);
    // Ends when the text is gone or the target is reached. If the text already shows newValue, it
    // is left untouched.
    while (text && value != newValue) {
        // Steps the remaining difference and not the value, so one loop counts both up and down:
        // from 100 to 130 the difference starts at -30.
        value = newValue + Reward::StepTowardZero(value - newValue);
        const bool last = value == newValue;
        text->SetText(
            CommonUtils::RemoveEmptySpaces(NumberFormat::ToString(value, last ? "### ### ##0" : "### ### ###")));
        // Waits a frame between values so that each can be seen, but not after the last one.
        if (!last) co_await engine::NextFrame();
    }
}
