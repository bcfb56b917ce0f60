/*
 * Shows a match from its loading screen to its final panel: the mode's HUD, the banners around
 * each move, the move clock, the connection countdown and the verdict. Init subscribes to the game
 * events, and their handlers set the rest going, reading the match's state afresh from
 * MatchInformation and MatchController. Banners are tween sequences registered through Keep, and
 * their closing callbacks carry the flow on, so killing one also cancels what was to follow it.
 * The clocks are tasks held in handles. An online two-player end runs from ShowGameResults through
 * FinishForm and RequestVerdict to OnVerdict.
 */
#include "client/ravenshot/display/UIController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/PlayerData.h"
#include "client/ravenshot/display/MatchResultWindow.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/FireControl.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "client/ravenshot/match/RavenshotGameSceneManager.h"
#include "client/ravenshot/match/WeaponController.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/image/Sprite.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/Waits.h"
#include "engine/Color32.h"

namespace tw = engine::tween;
using engine::text::NumberFormat;

namespace {

// Banners wait this far to the left of the centre, slide to 0 and leave the same distance to the
// right.
constexpr float kSlide = 1500.0f;

// Without a match or a mode this answers Endless, for which InitHUD turns no HUD on.
ModeType CurrentMode() {
    MatchInformation* match = MatchInformation::Instance();
    return match && match->GameMode ? match->GameMode->GetModeType() : ModeType::Endless;
}

BaseMode* Mode() {
    MatchInformation* match = MatchInformation::Instance();
    return match ? match->GameMode.get() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

template <class T>
void ShowOf(const engine::Ref<T>& component, bool on) {
    if (component) component->GetGameObject().SetActive(on);
}

template <class T>
void SetText(const engine::Ref<T>& text, std::string_view value) {
    if (text) text->SetText(value);
}

// Null comes back only for a null object, because a missing group is added. Callers that hold an
// existing object, such as SetControl and OnShot, therefore use the result without a check.
engine::ui::CanvasGroup* Group(engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    return group ? group : &object->AddComponent<engine::ui::CanvasGroup>();
}

void Play(SoundManager::Sounds sound) { SoundManager::PlaySound(sound); }

std::shared_ptr<engine::Sprite> Picture(const std::shared_ptr<engine::Texture>& texture) {
    return engine::Sprite::FromTexture(texture);
}

const realtime::Array* ArrayOf(const realtime::Value& value) { return value.TryGet<realtime::Array>(); }

// A bool is not taken for a number and gives nullopt. ShowAfterShotMessage relies on the two being
// distinct, since a bool in the same place means the end of the match.
std::optional<float> NumberOf(const realtime::Value& value) {
    if (const auto* f = value.TryGet<float>()) return *f;
    if (const auto* d = value.TryGet<double>()) return static_cast<float>(*d);
    if (const auto* i = value.TryGet<std::int32_t>()) return static_cast<float>(*i);
    return std::nullopt;
}

}  // namespace

UIController* UIController::Instance() { return engine::DeviceInstance<UIController>::Find(); }

void UIController::Awake() { engine::DeviceInstance<UIController>::Set(GetDevice(), this); }

// Init subscribes under two tags, so both have to be removed here. The handlers and the tween
// callbacks hold a bare this and must not outlive the controller.
void UIController::OnDestroy() {
    Observer::Unsubscribe({this, 0});
    Observer::Unsubscribe({this, 1});
    KillOwnTweens();
}

bool UIController::Tutorial() const { return CurrentMode() == ModeType::Tutorial; }

engine::Task UIController::Init(std::any) {
    engine::DeviceInstance<UIController>::Set(GetDevice(), this);
    const auto on = [this](GameEvent event, int tag, std::function<void(const realtime::Value&)> handler) {
        Observer::Subscribe(event, {this, tag}, std::move(handler));
    };
    on(GameEvent::BothPlayersReady, 0, [this](const realtime::Value&) { OnBothPlayersReady(); });
    on(GameEvent::PlayerInitiating, 0, [this](const realtime::Value& v) {
        if (const auto* id = v.TryGet<std::int32_t>()) ShowBeforeMoveUI(*id);
    });
    on(GameEvent::ControlPlayerUI, 0, [this](const realtime::Value& v) { ControlPlayerUI(v); });
    on(GameEvent::MatchFinished, 0, [this](const realtime::Value& v) { OnGameFinished(v); });
    // The move clock starts with this event, not with the banner, so the seconds the banner is on
    // screen are not drawn as move time.
    on(GameEvent::WeaponReady, 0, [this](const realtime::Value&) { StartTimerUpdate(); });
    // The shot handlers have a tag of their own: the result unsubscribes them alone.
    on(GameEvent::OnShot, 1, [this](const realtime::Value& v) { OnShot(v); });
    on(GameEvent::UpdateScores, 0, [this](const realtime::Value& v) { ShowAfterShotMessage(v); });
    on(GameEvent::MoveEnded, 1, [this](const realtime::Value& v) { OnShot(v); });
    on(GameEvent::MatchResultsReady, 0, [this](const realtime::Value& v) { ShowGameResults(v); });
    on(GameEvent::OfflinePlayerReady, 0, [this](const realtime::Value&) { OnOfflinePlayerReady(); });
    on(GameEvent::Disconnected, 0, [this](const realtime::Value& v) { OnDisconnected(v); });
    on(GameEvent::Connected, 0, [this](const realtime::Value&) { OnConnected(); });
    on(GameEvent::PlayerLeftRoom, 0, [this](const realtime::Value& v) { OnPlayerDisconnected(v); });
    on(GameEvent::PlayerReconnected, 0, [this](const realtime::Value&) { OnConnected(); });

    if (ShootButton) ShootButton->onClick.AddListener(*this, [this] { OnClickDispatch("shoot"); });
    if (PauseButton) PauseButton->onClick.AddListener(*this, [this] { OnPauseButton(true); });
    if (ResumeButton) ResumeButton->onClick.AddListener(*this, [this] { OnPauseButton(false); });
    if (ExitButton) ExitButton->onClick.AddListener(*this, [this] { OnExitButton(); });

    if (const PlayerData* player = DataHolder::Player()) SetText(LocalPlayerName, player->Name);
    InitHUD(CurrentMode());
    // GetMessageForScore depends on this order: the keys rise, and the first two entries are the
    // time-out and the miss, which it reads by position.
    _afterShotMessages = {{-1.0f, "TIME OUT"},   {0.0f, Tutorial() ? "TRY AGAIN" : "MISS"},
                          {1.0f, "BAD"},         {3.0f, "BAD"},
                          {7.0f, "NOT BAD"},     {8.0f, "GOOD"},
                          {9.0f, "GREAT"},       {10.0f, "EXCELLENT!"},
                          {11.0f, "FANTASTIC!"}, {12.0f, "PERFECT!!!"}};
    // The wait for the players runs as a task of its own, so Init finishes after one frame however
    // long they take.
    _startRoutine = StartTask(StartingAnimation());
    co_await engine::NextFrame();
}

void UIController::InitHUD(ModeType currentMode) {
    MatchInformation* match = MatchInformation::Instance();
    switch (currentMode) {
        case ModeType::Tutorial:
            Show(TutorialHUD, true);
            break;
        case ModeType::Practice: {
            Show(PracticeHUD, true);
            // The name is only decoration: when the lookup throws, the practice HUD stays up
            // without it and the match goes on.
            try {
                if (match) SetText(WeaponName, DataHolder::GetWeaponByID(match->GetLocalPlayer().WeaponID).Name);
            } catch (const std::exception& e) {
                GetDevice().Log().Warning(std::string("no weapon name for the practice display: ") + e.what());
            }
            break;
        }
        case ModeType::Multiplayer: {
            Show(MultiplayerHUD, true);
            // Both branches below need two players: the offline one indexes Players[0] and
            // Players[1] directly. With fewer, the HUD is shown but the names and pictures stay as
            // the scene has them.
            if (match == nullptr || match->Players.size() < 2) break;
            const bool online = MainSceneManager::Online();
            PlayerInfo* enemy = nullptr;
            if (online) {
                try {
                    enemy = &match->GetSecondPlayer();
                } catch (const std::exception& e) {
                    GetDevice().Log().Warning(std::string("no other player to show: ") + e.what());
                }
            } else {
                // Offline, the opponent is the computer's player, which may stand in either place.
                // If the first is not the AI, the second is taken without a further test.
                enemy = match->Players[0].IsAI ? &match->Players[0] : &match->Players[1];
            }
            if (enemy == nullptr) break;
            // The opponent's picture is set only online, while the name below is set in both
            // cases. A picture that cannot be made is logged and costs only the picture.
            if (online && enemy->Avatar && EnemyAvatar) {
                try {
                    EnemyAvatar->SetSprite(Picture(enemy->Avatar));
                } catch (const std::exception& e) {
                    GetDevice().Log().Error(std::string("Could not create enemy avatar: ") + e.what());
                }
            }
            SetText(EnemyPlayerName, enemy->Name);
            if (const PlayerData* player = DataHolder::Player(); player && player->Avatar && LocalAvatar) {
                LocalAvatar->SetSprite(Picture(player->Avatar));
            }
            break;
        }
        default:
            break;
    }
}

void UIController::OnBothPlayersReady() { _bothPlayersReady = true; }

// With no opponent to wait for, this raises the same flag as OnBothPlayersReady, so
// StartingAnimation needs a single condition for both kinds of match.
void UIController::OnOfflinePlayerReady() {
    Show(EnemyPlayerInfo, false);
    _bothPlayersReady = true;
}

// Polls the flag four times a second, so MatchStarted can follow the last player's arrival by up
// to about 0.25 s. The loading screen goes first, and listeners to MatchStarted find the match
// already in view.
engine::Task UIController::StartingAnimation() {
    while (!_bothPlayersReady) co_await engine::Seconds(0.25);
    Show(LoadingScreen, false);
    Observer::DispatchGameEvent(GameEvent::MatchStarted, true);
}

// Online, a move is local when its player is bound to this device's network player; offline, when
// the player is not the AI. An unknown id counts as not local, so ShowBeforeMoveUI announces it as
// the opponent's move.
bool UIController::IsLocalMove(std::int32_t playerId) const {
    MatchInformation* match = MatchInformation::Instance();
    const PlayerInfo* player = match ? match->GetPlayer(playerId) : nullptr;
    if (player == nullptr) return false;
    if (MainSceneManager::Online()) return player->AssosiatedNetworkPlayer && player->AssosiatedNetworkPlayer->isLocal;
    return !player->IsAI;
}

void UIController::ShowBeforeMoveUI(std::int32_t id) {
    const float distance = TargetController::DistanceToTarget();
    SetText(DistanceText, "distance: " + NumberFormat::ToString(distance) + " m.");
    const bool local = IsLocalMove(id);
    const std::string message = local ? "YOUR MOVE" : "OPPONENT'S MOVE";
    float divergence = 0;
    if (const Weapon* weapon = WeaponController::CurrentWeapon()) {
        const auto range = static_cast<float>(weapon->SightingRange);
        // Only a target beyond the sighting range counts: with a range of 300 and a distance of
        // 450 the divergence is 150, shown as -150. At 300 or nearer it stays 0 and ShowMessage
        // hides the box.
        if (distance > range) divergence = std::fabs(range - distance);
    }
    if (CurrentMode() == ModeType::Multiplayer) {
        // Dims the side that is waiting: on a local move the local panel fades to 1.0 and the
        // other to 0.6, and the reverse on the opponent's move.
        const auto fade = [this](const engine::Ref<engine::GameObject>& info, float to) {
            if (engine::ui::CanvasGroup* group = Group(info.Get())) {
                Keep(tw::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                                   0.5f)
                         .SetTarget(group));
            }
        };
        fade(LocalPlayerInfo, local ? 1.0f : 0.6f);
        fade(EnemyPlayerInfo, local ? 0.6f : 1.0f);
    }
    // Rounds are counted from 0 but shown from 1.
    const int number = MatchController::CurrentRound() + 1;
    // ShowWeapon is dispatched by the banner's last callback, 3 s after it starts (0.75 in, 1.5 at
    // rest, 0.75 out). If the banner is killed before that, the event is not sent from here.
    auto banner = [this, number, message, divergence, local] {
        ShowMessage(number, message, divergence, local,
                    [] { Observer::DispatchGameEvent(GameEvent::ShowWeapon, true); });
    };
    MatchInformation* match = MatchInformation::Instance();
    const auto& ids = MatchController::PlayerIds();
    // The notice belongs to the first player in the order, so an additional round announces it
    // once and not again before the second player's shot. The test for an empty list must come
    // before ids[0].
    if (match && match->AdditionalRound && !ids.empty() && MatchController::ActivePlayerID() == ids[0]) {
        ShowDecisiveShotMessage(banner);
    } else {
        banner();
    }
}

// Holds the notice for 2.5 s and only then calls onComplete, so with the banner passed in by
// ShowBeforeMoveUI the weapon comes about 5.5 s after the move is announced.
void UIController::ShowDecisiveShotMessage(std::function<void()> onComplete) {
    Show(DecisiveShotMessage, true);
    Keep(tw::NewSequence().AppendInterval(2.5f).AppendCallback([this, onComplete] {
        Show(DecisiveShotMessage, false);
        if (onComplete) onComplete();
    }));
}

// Sets the banner's texts and colours, then slides it across the screen. The onComplete callback
// runs after it has left, or at once when there is no banner object, so the step that waits for it
// still happens.
void UIController::ShowMessage(int numberToShow, const std::string& text, float divergence, bool local,
                               std::function<void()> onComplete) {
    const engine::Color colour = PlayerColors[local ? 0 : 1];
    // The colour goes to the image on the number's parent object, not to the number. Colour 0
    // marks the local player and 1 the opponent.
    if (MessageMoveNumber) {
        if (engine::Transform* parent = MessageMoveNumber->GetGameObject().GetTransform().Parent()) {
            if (auto* image = parent->GetGameObject().GetComponent<engine::ui::Image>()) image->SetColor(colour);
        }
    }
    if (MessageText) MessageText->SetColor(colour);
    Show(Blackout, true);
    MatchInformation* match = MatchInformation::Instance();
    const bool decisive = match && match->AdditionalRound;
    // In the additional round the icon takes the number's place, so exactly one of the two is
    // turned on.
    ShowOf(MessageMoveNumber, !decisive);
    if (!decisive) SetText(MessageMoveNumber, std::to_string(numberToShow));
    Show(ShootOffIcon, decisive);
    SetText(MessageText, text);
    Play(SoundManager::Sounds::Woosh);

    // The box slides in alongside the banner but does not leave with it: it settles lower, at y
    // -360, and stays until ControlPlayerUI reports a state that is not shared or a later message
    // has no divergence.
    if (divergence > 0 && DivergenceMessageContainer) {
        Show(DivergenceMessageContainer, true);
        SetText(DivergenceValueText, "-" + NumberFormat::ToString(divergence));
        engine::Transform* box = &DivergenceMessageContainer->GetTransform();
        box->SetLocalPosition({-kSlide, -200.0f, box->LocalPosition().z});
        Keep(tw::NewSequence()
                 .Append(tw::MoveLocalX(box, 0.0f, 0.75f).SetEase(engine::tween::Ease::InOutCubic))
                 .AppendInterval(1.5f)
                 .AppendCallback([] { Play(SoundManager::Sounds::Woosh); })
                 .Append(tw::MoveLocal(box, {0.0f, -360.0f, 0.0f}, 0.75f).SetEase(engine::tween::Ease::InOutCubic)));
    } else {
        Show(DivergenceMessageContainer, false);
    }

    if (!MessageContainer) {
        if (onComplete) onComplete();
        return;
    }
    engine::Transform* banner = &MessageContainer->GetTransform();
    const engine::Vec3 at = banner->Position();
    // The banner is put off to the left before it is activated, otherwise it would show for a
    // moment at its old place.
    banner->SetPosition({-kSlide, at.y, at.z});
    Show(MessageContainer, true);
    Keep(tw::NewSequence()
             .Append(tw::MoveLocalX(banner, 0.0f, 0.75f).SetEase(engine::tween::Ease::InOutCubic))
             .AppendInterval(1.5f)
             .AppendCallback([] { Play(SoundManager::Sounds::Woosh); })
             .Append(tw::MoveLocalX(banner, kSlide, 0.75f).SetEase(engine::tween::Ease::InOutCubic))
             .AppendCallback([this, onComplete] {
                 Show(MessageContainer, false);
                 Show(Blackout, false);
                 if (onComplete) onComplete();
             }));
}

// Does nothing in modes without a clock. When the mode cannot give a round time, the timer is left
// as it was, including one that is already running.
void UIController::StartTimerUpdate() {
    BaseMode* mode = Mode();
    if (mode == nullptr || !mode->HasTime()) return;
    float roundTime = 0;
    try {
        roundTime = mode->GetRoundTime();
    } catch (const std::exception& e) {
        GetDevice().Log().Warning(std::string("no move time to show: ") + e.what());
        return;
    }
    if (TimerFiller) TimerFiller->SetMaxValue(roundTime);
    // TimerUpdate has no end of its own, so an older one must be stopped here or two loops would
    // write different times to the same display.
    if (_timerRoutine.Running()) StopTask(_timerRoutine);
    _timerRoutine = StartTask(TimerUpdate(roundTime));
}

// Runs until its handle is stopped, by OnShot, StopDisplayTasks or the next StartTimerUpdate. It
// only draws what MatchController counts: with 30 s for the move and 12.5 s gone it shows 17.50.
engine::Task UIController::TimerUpdate(float roundTime) {
    for (;;) {
        co_await engine::EndOfFrame{};
        // The clock may run past the move's end until the move is stopped; the display stops at 0.
        const float remaining = std::max(0.0f, roundTime - MatchController::MoveTimer());
        if (TimerFiller) TimerFiller->SetValue(remaining);
        SetText(TimerText, NumberFormat::ToString(remaining, "0.00"));
        co_await engine::NextFrame();
    }
}

// Hides by alpha and keeps the object active, so its scripts and layout go on. Alpha alone would
// leave an unseen button clickable, which is why interaction and raycasts are switched with it.
void UIController::SetControl(engine::GameObject& object, int sortingOrder, bool visible) {
    if (auto* canvas = object.GetComponent<engine::ui::Canvas>()) canvas->SetSortingOrder(sortingOrder);
    engine::ui::CanvasGroup* group = Group(&object);
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
}

// Expects {player id, shared}; a payload of another shape is ignored whole, so the controls never
// change by half. The controls appear only when the id is this device's player, while the shared
// elements follow the second value for either player.
void UIController::ControlPlayerUI(const realtime::Value& args) {
    const realtime::Array* parts = ArrayOf(args);
    if (parts == nullptr || parts->size() < 2) return;
    const auto* idValue = (*parts)[0].TryGet<std::int32_t>();
    const auto* sharedValue = (*parts)[1].TryGet<bool>();
    if (idValue == nullptr || sharedValue == nullptr) return;
    const std::int32_t id = *idValue;
    const bool shared = *sharedValue;

    bool local = false;
    // Online, the id is compared with the actor number in the room, so outside a room nobody is
    // local and the controls are hidden. Offline, -1 stands for no player: it also hides the
    // controls, and in the tutorial it fades the tutorial's HUD out.
    if (MainSceneManager::Online()) {
        const realtime::Client* client = MatchRoom::Client();
        local = client && client->InRoom() && client->LocalPlayer().actorNumber == id;
    } else {
        MatchInformation* match = MatchInformation::Instance();
        const PlayerInfo* player = match && id != -1 ? match->GetPlayer(id) : nullptr;
        local = player && !player->IsAI;
        if (Tutorial()) ControlTutorHUD(id != -1);
    }
    if (!shared) Show(DivergenceMessageContainer, false);
    BaseMode* mode = Mode();
    if (mode && !mode->IsSinglePlayer && TimerFiller) {
        // The timer wears the colours of the side whose move it is: entry 0 is for the fill and
        // entry 1 for the background.
        const auto& colours = local ? LocalTimerColors : EnemyTimerColors;
        if (engine::ui::Image* fill = TimerFiller->Fill()) fill->SetColor(colours[0]);
        if (TimerBackground) TimerBackground->SetColor(colours[1]);
    }
    for (const auto& control : Controls) {
        if (control) SetControl(*control, 0, local);
    }
    const bool timed = mode && mode->HasTime();
    for (const auto& element : BothPlayersUI) {
        if (!element) continue;
        // In a timed mode shared elements are raised to sorting order 2, above the player's
        // controls at 0. A mode without a clock has no use for them, so they are deactivated
        // outright.
        if (timed) {
            SetControl(*element, shared ? 2 : 0, shared);
        } else {
            element->SetActive(false);
        }
    }
}

void UIController::ControlTutorHUD(bool show) {
    engine::ui::CanvasGroup* group = Group(TutorialHUD.Get());
    if (group == nullptr) return;
    Keep(tw::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, show ? 1.0f : 0.0f,
                       0.5f)
             .SetEase(engine::tween::Ease::OutCubic)
             .SetTarget(group));
}

// Serves both OnShot and MoveEnded. A payload of true means the time ran out; false or a payload
// that is not a bool is an ordinary shot.
void UIController::OnShot(const realtime::Value& args) {
    const auto* flag = args.TryGet<bool>();
    const bool timeOut = flag && *flag;
    if (timeOut) {
        // After a time-out the controls stay visible and only stop taking input; hiding them is
        // left to ControlPlayerUI.
        for (const auto& control : Controls) {
            if (!control) continue;
            engine::ui::CanvasGroup* group = Group(control.Get());
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
    }
    BaseMode* mode = Mode();
    // A shot ends the move's clock only: a lost connection goes on being counted.
    if ((mode && mode->IsTurnBased) || timeOut) {
        if (_timerRoutine.Running()) StopTask(_timerRoutine);
        if (_startRoutine.Running()) StopTask(_startRoutine);
    }
}

// Picks the entry with the highest key not above the score: 7.5 reads NOT BAD, 5 reads BAD by way
// of key 3, and anything over 12 stays at PERFECT!!!. Between 0 and 1 the word is that of a miss.
// Fewer than two entries give an empty string.
std::string UIController::GetMessageForScore(float score) const {
    if (_afterShotMessages.size() < 2) return {};
    if (score < 0) return _afterShotMessages[0].second;
    if (score == 0) return _afterShotMessages[1].second;
    std::string word;
    for (const auto& [key, text] : _afterShotMessages) {
        if (key > score) break;
        word = text;
    }
    return word;
}

// Takes {local, a value not read here, result}. A bool as the third part says who won and leads to
// FinishForm; a number is the shot's score and brings up the panel. ShowGameResults uses the first
// form to end the match through this same path.
void UIController::ShowAfterShotMessage(const realtime::Value& args) {
    const realtime::Array* parts = ArrayOf(args);
    if (parts == nullptr || parts->size() < 3) return;
    if (const auto* won = (*parts)[2].TryGet<bool>()) {
        FinishForm(*won);
        return;
    }
    const std::optional<float> number = NumberOf((*parts)[2]);
    const auto* localValue = (*parts)[0].TryGet<bool>();
    if (!number || localValue == nullptr) return;
    const float score = *number;
    const bool local = *localValue;
    SetText(AfterShotMessage, GetMessageForScore(score));
    MatchInformation* match = MatchInformation::Instance();
    if (match && match->AdditionalRound && AfterShotMessage) AfterShotMessage->SetFontSize(120);
    if (CircleForValue) {
        if (auto* image = CircleForValue->GetComponent<engine::ui::Image>())
            image->SetColor(PlayerColors[local ? 0 : 1]);
    }
    if (!AfterShotMessage) return;
    engine::Transform* panelTransform = AfterShotMessage->GetGameObject().GetTransform().Parent();
    if (panelTransform == nullptr) return;
    engine::GameObject* panel = &panelTransform->GetGameObject();
    const engine::Vec3 at = panelTransform->LocalPosition();
    // The panel is still inactive or out of use here; it is moved off to the left first and
    // activated by the callback at 0.25 s, just as the slide begins.
    panelTransform->SetLocalPosition({-kSlide, at.y, 0.0f});
    const engine::Ref<engine::GameObject> panelRef(panel);
    // The stay is counted from the slide in: 3 s from the event to the panel's disappearance.
    constexpr float kShown = 0.25f;
    // This gives 2.4 s. On the sequence's clock the panel enters at 0.25, reaches the centre at
    // 0.85, leaves from 2.4 and is deactivated at 3.0.
    constexpr float kLeaves = 0.8f * 3.0f;
    tw::Sequence panelSequence = tw::NewSequence();
    panelSequence
        .InsertCallback(kShown,
                        [this, score, panelRef] {
                            // A miss or a time-out has only its word: the circle and the number
                            // are shown for scores above 0.
                            const bool value = score > 0;
                            Show(CircleForValue, value);
                            ShowOf(AfterShotScoreValue, value);
                            if (value) SetText(AfterShotScoreValue, NumberFormat::ToString(score));
                            Play(SoundManager::Sounds::WooshLow);
                            if (panelRef) panelRef->SetActive(true);
                        })
        .Insert(kShown, tw::MoveLocalX(panelTransform, 0.0f, 0.6f).SetEase(engine::tween::Ease::OutCubic))
        .InsertCallback(kLeaves, [] { Play(SoundManager::Sounds::WooshLow); })
        .Insert(kLeaves, tw::MoveLocalX(panelTransform, kSlide, 0.6f).SetEase(engine::tween::Ease::InCubic))
        .InsertCallback(kLeaves + 0.6f, [panelRef] {
            if (panelRef) panelRef->SetActive(false);
        });
    // FinishForm asks IsMovedByTween about this same panel object, so the target has to be the
    // panel and not its transform.
    panelSequence.SetTarget(panel);
    Keep(panelSequence);
}

// Whether a shot is allowed is asked at the moment of the click, so a press outside the player's
// turn or during a banner does nothing if CanShoot refuses it.
void UIController::OnClickDispatch(const std::string& eventToDispatch) {
    if (eventToDispatch != "shoot" || !MatchController::CanShoot()) return;
    FireControl::Fire();
}

// Only the dialog is switched; the move clock and the match are not touched here.
void UIController::OnPauseButton(bool turnOn) { Show(PauseDialog, turnOn); }

void UIController::OnClickSound() { Play(SoundManager::Sounds::Click); }

void UIController::OnExitButton() {
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) {
        manager->Exit();
    } else {
        GetDevice().Quit();
    }
}

// Repeated events for one loss must not start the count anew, so a stored countdown is left to
// run. The payload is in milliseconds and is cut to whole seconds: 5999 gives 5. Without a number
// the wait is 0 and WaitForConnection goes straight to ending the match.
void UIController::OnDisconnected(const realtime::Value& args) {
    if (_countdownStored) return;
    const auto* ttl = args.TryGet<std::int32_t>();
    StartCountdown(ttl ? std::max(0, *ttl / 1000) : 0, "Trying to connect. Please check your internet connection...");
}

// Unlike OnDisconnected, this replaces a running countdown, so the newest event sets both the time
// and the text.
void UIController::OnPlayerDisconnected(const realtime::Value& args) {
    StopCountdown();
    const auto* ttl = args.TryGet<std::int32_t>();
    StartCountdown(ttl ? std::max(0, *ttl / 1000) : 0, "Waiting for other player to connect...");
}

void UIController::OnConnected() {
    StopCountdown();
    Show(DcCanvas, false);
}

// The flag is cleared together with the handle; left set, it would make OnDisconnected ignore the
// next loss.
void UIController::StopCountdown() {
    if (_waitForConnectionRoutine.Running()) StopTask(_waitForConnectionRoutine);
    _waitForConnectionRoutine = {};
    _countdownStored = false;
}

// Call it with no countdown running. It overwrites the handle, so an older task could no longer be
// stopped and both would write the same text.
void UIController::StartCountdown(double seconds, const std::string& text) {
    _countdownStored = true;
    _waitForConnectionRoutine = StartTask(WaitForConnection(seconds, text));
}

// Counts down in steps of 1 s: a time of 3 shows 3, 2, 1 and then asks for the match's end.
// OnConnected can cancel it at any wait, including the grace period after the count, by stopping
// the task.
engine::Task UIController::WaitForConnection(double time, std::string text) {
    Show(DcCanvas, true);
    SetText(DcText, text);
    for (int counter = 0;; ++counter) {
        if (counter < time) {
            SetText(DcText, text + " " + NumberFormat::ToString(time - counter));
            co_await engine::RealSeconds(1.0);
            continue;
        }
        // A match that has already ended needs no second end, so the loop is left without sending
        // anything. The same question is asked again after the grace period, because the end may
        // have come meanwhile.
        if (!MainSceneManager::Playing()) break;
        Observer::DispatchGameEvent(GameEvent::MatchFinished, false, true);
        // A client that may not send it, or one cut off from the room, waits for the master's
        // for a while; when it never comes this device ends its match by itself.
        co_await engine::RealSeconds(LocalEndGraceSeconds);
        if (MainSceneManager::Playing()) {
            GetDevice().Log().Warning("the match's end never came from the room; it ends on this device");
            Observer::DispatchGameEvent(GameEvent::MatchFinished, true, true);
        }
        break;
    }
    // Run out: a later loss of the connection is counted again. The panel stays.
    _countdownStored = false;
}

void UIController::KillOwnTweens() {
    for (engine::tween::Tween& tween : _tweens) {
        if (tween.IsActive()) tween.Kill();
    }
    _tweens.clear();
}

// Registers a tween so that KillOwnTweens can end it, and drops finished ones so the list does not
// grow through the match. The returned reference is good only until the next call, which may move
// or erase the elements.
engine::tween::Tween& UIController::Keep(engine::tween::Tween tween) {
    std::erase_if(_tweens, [](const engine::tween::Tween& t) { return !t.IsActive(); });
    _tweens.push_back(std::move(tween));
    return _tweens.back();
}

// The countdown is stopped too, so a match that is over is not ended again by a connection timer.
void UIController::StopDisplayTasks() {
    if (_timerRoutine.Running()) StopTask(_timerRoutine);
    if (_startRoutine.Running()) StopTask(_startRoutine);
    StopCountdown();
}

// Wraps each char in a colour tag of its own, going round the list: with two colours, "abc" takes
// the first, the second and the first again. An empty list gives white.
std::string UIController::CreateColoredString(const std::string& source, const std::vector<engine::Color>& colors) {
    std::string out;
    std::size_t i = 0;
    for (const char c : source) {
        const engine::Color colour = colors.empty() ? engine::Color::White() : colors[i % colors.size()];
        const engine::Color32 c32 = engine::Color32::FromFloats(colour.r, colour.g, colour.b, colour.a);
        // Eight hex digits and the terminating zero.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", c32.r, c32.g, c32.b, c32.a);
        out += "<color=#" + std::string(hex) + ">" + c + "</color>";
        ++i;
    }
    return out;
}

// ---- The end of the match ----

void UIController::OnGameFinished(const realtime::Value& args) {
    // Only true closes the display; false or a payload of another type leaves the match on screen.
    const auto* flag = args.TryGet<bool>();
    if (flag == nullptr || !*flag) return;
    // These are hidden by hand because the tweens are killed below, and the closing callbacks that
    // would have hidden them no longer run.
    Show(CircleForValue, false);
    ShowOf(AfterShotScoreValue, false);
    Show(DecisiveShotMessage, false);
    Show(MessageContainer, false);
    Show(Blackout, false);
    // Only what this display set going: the other controllers' motions are theirs to end.
    KillOwnTweens();
    StopDisplayTasks();
}

// Works once per controller, as _resultsShown is not reset. The single-player modes go straight to
// the result window; the two-player match first shows its banner and, if online, then asks for the
// verdict.
void UIController::ShowGameResults(const realtime::Value& args) {
    if (_resultsShown) return;
    _resultsShown = true;
    StopDisplayTasks();
    // Takes off the tag of OnShot and MoveEnded alone, so a late shot no longer acts on the
    // display while the connection events are still heard.
    Observer::Unsubscribe({this, 1});
    const ModeType mode = CurrentMode();
    if (mode != ModeType::Multiplayer) {
        Show(MessageContainer, false);
        Show(InGameUIContainer, false);
        if (ResultWindow) ResultWindow->Show(mode, args);
        return;
    }
    const realtime::Array* parts = ArrayOf(args);
    // An empty or malformed payload counts as lost.
    const bool* wonValue = parts && !parts->empty() ? (*parts)[0].TryGet<bool>() : nullptr;
    const bool won = wonValue && *wonValue;
    Keep(tw::NewSequence()
             .AppendInterval(0.75f)
             .AppendCallback([this, won] {
                 // The bool in the third place sends this call to FinishForm; the other two values
                 // are not used there.
                 ShowAfterShotMessage(
                     realtime::Array{realtime::Value(false), realtime::Value(std::int32_t{0}), realtime::Value(won)});
             })
             .AppendInterval(3.0f)
             .AppendCallback([this] {
                 // Online, the verdict is requested 3.75 s after the results arrive (0.75 and then
                 // 3.0), which leaves the banner its time on screen. Offline there is no server to
                 // ask and the sequence ends here.
                 if (!MainSceneManager::Online()) return;
                 Show(MessageContainer, false);
                 Show(InGameUIContainer, false);
                 SetText(LoadingScreenText, "Updating server, please wait...");
                 ShowOf(LoadingScreenText, true);
                 Show(LoadingScreen, true);
                 RequestVerdict();
             }));
}

// Ends the match with the win or loss banner, but lets a score panel that is still moving finish
// first, so the two do not overlap.
void UIController::FinishForm(bool won) {
    MatchInformation* match = MatchInformation::Instance();
    // Early means that the match stopped before its last round, with the round counter still below
    // the number of rounds.
    const bool early = MatchController::CurrentRound() < MatchController::Rounds();
    // An early end the other player did not cause (the platform ended the game, this device lost
    // its room) proves no win: the banner waits for the platform's verdict.
    const bool deferred =
        match && CurrentMode() == ModeType::Multiplayer && MainSceneManager::Online() && early && !OtherPlayerLeft();
    const auto finish = [this, won, deferred] {
        // The checks below all stay in the sequence and keep firing after the first success; this
        // flag turns the later ones away, so the banner and the game's closing happen once.
        _finishShown = true;
        if (!deferred) ShowFinishMessage(won);
        EndVSCompGame();
    };
    engine::GameObject* panel = nullptr;
    if (AfterShotMessage) {
        if (engine::Transform* parent = AfterShotMessage->GetGameObject().GetTransform().Parent()) {
            panel = &parent->GetGameObject();
        }
    }
    if (panel == nullptr || !tw::IsMovedByTween(panel)) {
        finish();
        return;
    }
    const engine::Ref<engine::GameObject> panelRef(panel);
    tw::Sequence waits = tw::NewSequence();
    // Six checks half a second apart cover 3 s, the full length of the score panel's sequence. A
    // panel that is gone or at rest at an earlier check ends the wait there.
    for (int check = 1; check <= 6; ++check) {
        waits.AppendInterval(0.5f).AppendCallback([this, panelRef, finish, check] {
            if (_finishShown) return;
            // After the last check the match ends even under a panel that is still moving.
            if (check == 6 || !panelRef || !tw::IsMovedByTween(panelRef.Get())) finish();
        });
    }
    Keep(waits);
}

// Looks at the first player who has a network player that is not local: missing from the room or
// marked inactive means left. Offline, without a room, or with no such player the answer is false,
// so FinishForm does not take an unknown state for a departure.
bool UIController::OtherPlayerLeft() const {
    if (!MainSceneManager::Online()) return false;
    MatchInformation* match = MatchInformation::Instance();
    const realtime::Room* room = MatchRoom::Room();
    if (match == nullptr || room == nullptr) return false;
    for (const PlayerInfo& player : match->Players) {
        if (!player.AssosiatedNetworkPlayer || player.AssosiatedNetworkPlayer->isLocal) continue;
        const auto it = room->players.find(player.AssosiatedNetworkPlayer->actorNumber);
        return it == room->players.end() || it->second.isInactive;
    }
    return false;
}

// Entry 0 of the sprite lists is the win and 1 the loss; OnVerdict compares against entry 0 to
// learn which was shown.
void UIController::ShowFinishMessage(bool win) {
    Play(win ? SoundManager::Sounds::GameWon : SoundManager::Sounds::GameLost);
    const std::size_t index = win ? 0 : 1;
    if (WinLostBackground) WinLostBackground->SetSprite(WinLostBackgrounds[index]);
    if (WinLostTextImage) WinLostTextImage->SetSprite(WinLostTextSprites[index]);
    if (WinLostBackground) {
        engine::Transform* background = &WinLostBackground->GetGameObject().GetTransform();
        // The background comes from the left and the text from the right, both placed out of view
        // before the slide. Activating the group comes after the background is placed, so it does
        // not flash in the middle.
        background->SetPosition({-3000.0f, background->Position().y, 0.0f});
        if (engine::Transform* group = background->Parent()) group->GetGameObject().SetActive(true);
        Keep(tw::MoveLocalX(background, 0.0f, 0.45f).SetEase(engine::tween::Ease::OutCubic));
    }
    if (WinLostTextImage) {
        engine::Transform* text = &WinLostTextImage->GetGameObject().GetTransform();
        text->SetPosition({3000.0f, text->Position().y, 0.0f});
        Keep(tw::MoveLocalX(text, 0.0f, 0.45f).SetEase(engine::tween::Ease::OutCubic));
    }
    Play(SoundManager::Sounds::Woosh);
    // A missing opponent matters only if rounds were left: someone who leaves after the last one
    // did not cut the match short.
    if (CurrentMode() == ModeType::Multiplayer && MatchController::CurrentRound() < MatchController::Rounds() &&
        OtherPlayerLeft()) {
        ShowEnemyLeftBanner();
    }
}

void UIController::ShowEnemyLeftBanner() {
    MatchInformation* match = MatchInformation::Instance();
    if (match == nullptr || match->Players.size() < 2 || !EnemyLeftContainer) return;
    const PlayerInfo& first = match->Players[0];
    // The other player is the one not bound to the local network player, whichever place they hold
    // in the list.
    const PlayerInfo& other =
        first.AssosiatedNetworkPlayer && first.AssosiatedNetworkPlayer->isLocal ? match->Players[1] : first;
    // The name falls back from the network nickname to the match's own name and then to fixed
    // words, so the sentence does not begin with a gap.
    std::string name = other.AssosiatedNetworkPlayer ? other.AssosiatedNetworkPlayer->nickName : std::string();
    if (name.empty()) name = other.Name;
    if (name.empty()) name = "The other player";
    SetText(EnemyLeftText,
            "<color=#D04444>" + Ravenshot::ApplicationManager::SafeNickName(name) + "</color> has left the match");
    engine::Transform* box = &EnemyLeftContainer->GetTransform();
    // The resting height has to be read before the box is moved down, since the tween brings it
    // back to this value.
    const float targetY = box->Position().y;
    box->SetLocalPosition({0.0f, -kSlide, 0.0f});
    Show(EnemyLeftContainer, true);
    Keep(tw::MoveY(box, targetY, 0.45f).SetEase(engine::tween::Ease::OutCubic));
}

// Applies only when the initial game data is marked VsComp; in other games it returns without a
// sound. FinishForm calls it even when the banner is withheld.
void UIController::EndVSCompGame() {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    if (data == nullptr || !data->InitGame || !data->InitGame->VsComp) return;
    RavenshotGameSceneManager* scene =
        GameSceneManager ? GameSceneManager->GetComponent<RavenshotGameSceneManager>() : nullptr;
    // The assigned object is tried first, and a search of the scene replaces it when it is not set
    // or lacks the component.
    if (scene == nullptr) scene = GetDevice().FindObjectOfType<RavenshotGameSceneManager>();
    if (scene == nullptr) {
        GetDevice().Log().Error("no scene manager to close the game against the computer");
        return;
    }
    scene->OnGameEnd(false);
}

// Counts the request, then asks for the result; the answer arrives in OnVerdict. Without a manager
// it answers None itself, so the final panel still appears and the retry rule still applies.
void UIController::RequestVerdict() {
    ++_verdictRequests;
    auto* manager = Ravenshot::ApplicationManager::Instance();
    if (manager == nullptr) {
        GetDevice().Log().Error("no application manager for the final score report");
        OnVerdict(GamesWinningStatus::None);
        return;
    }
    // The answer comes through a callback that may find the controller gone, so it holds a Ref and
    // tests it instead of capturing this.
    const engine::Ref<UIController> self(this);
    manager->ForceVelmoraUpdate([self](GamesWinningStatus status) {
        if (self) self->OnVerdict(status);
    });
}

engine::Task UIController::RetryVerdict() {
    co_await engine::RealSeconds(VerdictRetrySeconds);
    RequestVerdict();
}

std::string UIController::VerdictText(GamesWinningStatus status) {
    switch (status) {
        case GamesWinningStatus::Win:
            return "You win!";
        case GamesWinningStatus::Lose:
            return "You lose!";
        case GamesWinningStatus::Tie:
            return "It's a draw!";
        default:
            return "Result pending...";
    }
}

// Drops the fraction and adds 10 for the better decisive shot: 87.9 with decisive shots of 9
// against 7 gives 97, and with equal ones 87.
long long UIController::FinalScore(float currentScore, float localDecisive, float otherDecisive) {
    auto score = static_cast<long long>(std::trunc(currentScore));
    if (localDecisive > otherDecisive) score += 10;
    return score;
}

// Can run several times, since a pending result is asked for again; each pass rewrites the panel's
// texts with the latest status.
void UIController::OnVerdict(GamesWinningStatus status) {
    MatchInformation* match = MatchInformation::Instance();
    float current = 0, mine = 0, theirs = 0;
    if (match) {
        try {
            current = match->GetLocalPlayer().CurrentScore;
            mine = match->GetLocalPlayer().DecisiveShot;
            theirs = match->GetSecondPlayer().DecisiveShot;
        } catch (const std::exception& e) {
            GetDevice().Log().Warning(std::string("the final panel has no players: ") + e.what());
        }
    }
    SetText(GameEndText, VerdictText(status));
    SetText(GameEndScoreValue, "Your score is " + std::to_string(FinalScore(current, mine, theirs)));
    Show(GameEndMessage, true);
    // The banner follows the platform: a draw has none, a verdict the banner did not show replaces it.
    if (status == GamesWinningStatus::Win || status == GamesWinningStatus::Lose) {
        const bool win = status == GamesWinningStatus::Win;
        // Together these tell whether a banner is up and which one. A banner withheld by
        // FinishForm is shown now; one that said lost is replaced when the verdict is a win; one
        // that already agrees is not slid in again.
        const bool shownWin = WinLostBackground && WinLostBackground->GetSprite() == WinLostBackgrounds[0];
        const bool groupShown =
            WinLostBackground && WinLostBackground->GetGameObject().GetTransform().Parent() &&
            WinLostBackground->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf();
        if (!groupShown || shownWin != win) ShowFinishMessage(win);
    } else if (status == GamesWinningStatus::Tie && WinLostBackground) {
        if (engine::Transform* group = WinLostBackground->GetGameObject().GetTransform().Parent()) {
            group->GetGameObject().SetActive(false);
        }
    } else if (_verdictRequests < VerdictRetries) {
        _verdictRoutine = StartTask(RetryVerdict());
    }
}

void UIController::ControlCareerOfferPopup(bool enable) { ControlCareerOfferPopup(enable, realtime::Value()); }

// Opening only stores the results for later. Closing means that the offer was declined: the match
// ends as lost, and 3 s later, when the banner has had its time, the result window opens with the
// stored results.
void UIController::ControlCareerOfferPopup(bool enable, const realtime::Value& args) {
    Show(OfferPopup, enable);
    if (enable) {
        _careerArgs = args;
        return;
    }
    FinishForm(false);
    Keep(tw::NewSequence().AppendInterval(3.0f).AppendCallback([this] {
        Show(MessageContainer, false);
        Show(InGameUIContainer, false);
        if (ResultWindow) ResultWindow->Show(CurrentMode(), _careerArgs);
    }));
}

// The accepted offer: the match goes on in the same scene. A timed mode starts its rounds again
// from 0, while an untimed one keeps its count and gets BonusShots more rounds.
void UIController::ContinueCareerGame() {
    Show(OfferPopup, false);
    BaseMode* mode = Mode();
    if (mode && mode->HasTime()) {
        MatchController::SetCurrentRound(0);
    } else {
        MatchController::SetRounds(MatchController::Rounds() + BonusShots);
    }
    // Playing is set before MatchStarted goes out, so its listeners already find the match
    // running.
    MainSceneManager::SetPlaying(true);
    Observer::DispatchGameEvent(GameEvent::MatchStarted, true);
}
