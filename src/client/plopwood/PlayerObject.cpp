/*
 * Runs one player's board, either the local one or the copy of another player's. The rules,
 * flights and grid belong to the controller in main; this class adds the clock, the score display,
 * the panels, the ball colliders and the link to OnlineControls. Local actions go out through
 * LaunchBall, ConnectBall, CreateBasketBall and SwitchBall, while actions from other players come
 * in through the Recieve and Remote methods. ResetLevelFromJson replaces the whole board when a
 * copy has to be repaired. The clock gates the score: once it reads 0, only SetFinalScore changes
 * it.
 */
#include "client/plopwood/PlayerObject.h"

#include <cmath>
#include <cstdio>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/BallBody.h"
#include "client/plopwood/BoardToJson.h"
#include "client/plopwood/OnlineControls.h"
#include "client/plopwood/PlayerIndicator.h"
#include "client/plopwood/PlayerInput.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using kit::bubble::Ball;
using kit::bubble::GameStatus;
using kit::bubble::ItemColor;
using kit::bubble::Square;

namespace {
// The clock is first read a moment after it starts, as a ticking clock is: 180 s show as 2:59.
constexpr double kFirstReadingLag = 0.001;
}  // namespace

PlayerObject::PlayerObject() = default;
PlayerObject::~PlayerObject() = default;

// The controller is built here because nearly every other method goes through main or gridBuilder.
// The latter points into main and is valid only as long as main lives.
void PlayerObject::Awake() {
    _random = &engine::Random::Of(GetDevice());
    main = std::make_unique<kit::bubble::BubbleGameController>(*this, *_random);
    gridBuilder = &main->Grid();
}

void PlayerObject::Start() {
    if (engine::ui::Button* change = changeControl.Get()) {
        change->onClick.AddListener(*this, [this] {
            if (main->status == GameStatus::Playing) SwitchBall();
        });
    }
}

double PlayerObject::Now() const { return GetDevice().Time().UnscaledTime(); }

engine::Vec3 PlayerObject::BoardPosition() const { return GetTransform().Position(); }

GameStatus PlayerObject::Status() const { return main->status; }

void PlayerObject::Show(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(shown);
}

bool PlayerObject::Shown(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* object = panel.Get();
    return object && object->ActiveSelf();
}

// Loads the level, starts the controller and starts the clock. The bodies are synchronised at once
// so that the first aim already has colliders to hit.
void PlayerObject::StartGame(int, bool fromBoardText) {
    gameStarted = true;
    main->currentLevel = 4;
    std::string error;
    if (!gridBuilder->LoadLevel(main->currentLevel, fromBoardText, &error)) {
        GetDevice().Log().Error("Plopwood board " + std::to_string(id) + ": " + error);
    }
    main->StartGame();
    SyncBodies();
    // A restart must not leave the earlier clock task running beside the new one.
    StopTask(_timeCounter);
    _timeCounter = StartTask(CountTime());
    if (VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice())) {
        if (data->InitGame) {
            for (const auto& session : data->InitGame->UsersSessions) {
                // The session whose Index equals this board's id supplies the name and picture. A
                // picture that does not decode leaves the image as it was.
                if (!session || session->Index != id) continue;
                if (engine::ui::Text* name = playerName.Get()) name->SetText(session->PlayerName);
                engine::ui::Image* image = playerImage.Get();
                if (image && !session->PlayerImage.empty()) {
                    if (auto picture = engine::Texture::Decode(session->PlayerImage)) {
                        image->SetSprite(
                            engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*picture))));
                    }
                }
                break;
            }
        }
    }
}

// Refuses a value once the clock is at 0, so points that arrive late do not change the result.
void PlayerObject::Score(int value) {
    if (_timeLeft > 0.0) _score = value;
}

// Sets the score even after the clock has ended. The count-up is stopped first, as it would
// otherwise keep writing its own numbers over the final one.
void PlayerObject::SetFinalScore(int value) {
    StopTask(_scoreRoutine);
    _score = value;
    ShowScore(value);
}

int PlayerObject::Time() const { return _timeLeft > 0.0 ? static_cast<int>(std::floor(_timeLeft)) : 0; }

void PlayerObject::Time(int seconds) {
    // A clock that has run out stays at 0: a late message's time would otherwise let the final
    // score move again without any clock running.
    if (_clockEnded) return;
    if (seconds < 0) seconds = 0;
    if (seconds > gameTime) seconds = gameTime;
    _timeLeft = seconds;
    // Moves the start back so that CountTime arrives at the same value. With a gameTime of 180,
    // setting 120 at time 1000 gives a start of 940, and 60 elapsed seconds leave 120.
    _startTime = Now() - gameTime + _timeLeft;
    // On a running board 0 is the end (the verdict, or the owner's clock), not a new full clock.
    if (seconds == 0 && gameStarted) _clockEnded = true;
}

std::string PlayerObject::ClockText() const {
    const engine::ui::Text* text = timeText.Get();
    return text ? text->GetText() : std::string();
}

// Recomputes the time left from _startTime at each tick, so late wake-ups do not add up. It uses
// unscaled time, and so a change of the game's time scale does not affect it.
engine::Task PlayerObject::CountTime() {
    // A clock at 0 starts full. One with whole seconds left keeps its _startTime, which lets
    // ResetLevelFromJson set the time before StartGame.
    if (Time() == 0) _startTime = Now() - kFirstReadingLag;
    for (;;) {
        const double elapsed = Now() - _startTime;
        if (std::floor(elapsed) >= gameTime) break;
        _timeLeft = gameTime - elapsed;
        const int left = static_cast<int>(std::floor(_timeLeft));
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", left / 60, left % 60);
        if (engine::ui::Text* clock = timeText.Get()) clock->SetText(text);
        co_await engine::RealSeconds(1.0);
    }
    _timeLeft = 0.0;
    _clockEnded = true;
    if (engine::ui::Text* clock = timeText.Get()) clock->SetText("0:00");
    // On another player's board only the clock ends; panels and status change on the local board
    // alone.
    if (!isLocal) co_return;
    // A verdict that is already on show is not covered by the waiting panel. A game against the
    // computer has nobody to wait for and goes straight to the win panel.
    if (!Shown(winPanel) && !Shown(losePanel) && !Shown(tiePanel)) {
        VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
        const bool vsComp = data && data->InitGame && data->InitGame->VsComp;
        Show(vsComp ? winPanel : waitForOthersPanel, true);
    }
    ShowScore(_score);
    // Leaving Playing is what makes PlayerInput::Blocked refuse further shots.
    main->status = GameStatus::WinProcess;
}

void PlayerObject::SetScore(int score) {
    if (score == _score) return;
    StopTask(_scoreRoutine);
    _scoreRoutine = StartTask(RaiseScore(score));
}

// The score itself changes at once and only the text counts up, over one second of game time. From
// 100 to 200 the text reads 125 at i = 0.25.
engine::Task PlayerObject::RaiseScore(int to) {
    const int old = _score;
    Score(to);
    float i = 0.0f;
    while (i < 1.0f) {
        // Counts towards _score and not towards the argument, since Score may have refused it; the
        // text then stays at the old value.
        ShowScore(old + static_cast<int>(static_cast<float>(_score - old) * i));
        i += GetDevice().Time().DeltaTime();
        co_await engine::NextFrame();
    }
    ShowScore(_score);
}

void PlayerObject::ShowScore(int value) {
    const std::string text = std::to_string(value);
    for (const auto& ref : scoreTexts) {
        if (engine::ui::Text* t = ref.Get()) t->SetText(text);
    }
}

// Gives the aim and the input the ball they may shoot. Both lose it in LaunchBall, so this has to
// run again whenever the launcher gets another ball.
void PlayerObject::AimAtLauncher() {
    if (!isLocal || !Exists(launchingBall)) return;
    if (PlayerIndicator* aim = indicator.Get()) aim->catapultBall = launchingBall;
    if (PlayerInput* in = input.Get()) in->catapultBall = launchingBall;
}

void PlayerObject::PlaceBalls() { main->ChangeBoost(launchingBall, basketBall); }

void PlayerObject::LaunchBall(const std::vector<engine::Vec3>& worldPath, Square& target) {
    if (OnThrow) OnThrow();
    // Expects the next ball in time; if it does not come, the check asks for the board.
    RestartStuckCheck();
    boardIdle = false;
    const engine::Vec3 origin = BoardPosition();
    std::vector<engine::Vec3> relative;
    relative.reserve(worldPath.size());
    for (const engine::Vec3& p : worldPath) relative.push_back(p - origin);
    // The flight ends at the cell's centre, and so does the path that goes out.
    if (!relative.empty()) relative.back() = engine::Vec3{target.position.x, target.position.y, 0.0f};
    // The path goes out relative to the board, because the copy on another device has its own
    // position there.
    if (OnlineControls* sync = OnlineControls::instance(GetDevice())) sync->LaunchBallSend(relative, target);
    // The ball has left the launcher, so neither the aim nor the input may use it again.
    if (isLocal) {
        if (PlayerIndicator* aim = indicator.Get()) aim->catapultBall.reset();
        if (PlayerInput* in = input.Get()) in->catapultBall.reset();
    }
}

void PlayerObject::CreateBasketBall(const std::shared_ptr<Ball>& ball, engine::Vec2 position, bool transmit) {
    boardIdle = true;
    // The launcher may aim again once its next ball is there.
    if (isLocal) PlayerInput::StopControl(GetDevice()) = false;
    // The waiting ball moves up before the new one takes its place: with A waiting, a new B makes
    // A the launcher ball. The very first ball only fills the basket, and the second one moves it
    // up.
    if (Exists(basketBall)) launchingBall = basketBall;
    basketBall = ball;
    PlaceBalls();
    AimAtLauncher();
    if (transmit) {
        if (OnlineControls* sync = OnlineControls::instance(GetDevice())) {
            sync->CreateBasketBallSend(ball->color, engine::Vec3{position.x, position.y, 0.0f});
        }
    }
}

void PlayerObject::ConnectBall(int row, int col) {
    if (OnlineControls* sync = OnlineControls::instance(GetDevice())) sync->ConnectBallSend(row, col, _score, Time());
}

void PlayerObject::SwitchBall() {
    if (main->status == GameStatus::Pause) return;
    // A ball on its way is no longer the launcher's to swap.
    if (!Exists(launchingBall) || !Exists(basketBall) || launchingBall->InFlight() ||
        launchingBall->state == kit::bubble::BallState::InGrid) {
        return;
    }
    // The swap comes before ChangeBoost, which gets the balls in their new roles, and before
    // AimAtLauncher, which passes on the new launcher ball.
    std::swap(launchingBall, basketBall);
    main->ChangeBoost(launchingBall, basketBall);
    if (OnlineControls* sync = OnlineControls::instance(GetDevice())) sync->SwitchBallSend();
    AimAtLauncher();
}

// The counterpart of CreateBasketBall for a ball another player's device announced. It sends
// nothing and does not touch the aim.
void PlayerObject::CreateBasketBallRemote(ItemColor color, engine::Vec3 relativePosition) {
    auto ball = main->CreateFirstBallRemote({relativePosition.x, relativePosition.y}, color);
    if (!ball) return;
    StopTask(_boardStuckRoutine);
    // A stopped task does not reach its own last line, so the flag is cleared by hand; isBoardIdle
    // would otherwise start no new check.
    stuckChecking = false;
    boardIdle = true;
    if (Exists(basketBall)) launchingBall = basketBall;
    basketBall = ball;
    PlaceBalls();
}

// Takes the column before the row, unlike ConnectBallRecieve and GetSquare. The points are already
// relative to the board and go to the controller unchanged.
void PlayerObject::LaunchBallRecieve(const std::vector<engine::Vec3>& relativePath, int column, int row) {
    if (OnThrow) OnThrow();
    Square* target = gridBuilder->GetSquare(row, column);
    std::vector<engine::Vec2> path;
    path.reserve(relativePath.size());
    for (const engine::Vec3& p : relativePath) path.push_back({p.x, p.y});
    main->FollowPath(launchingBall, std::move(path), target);
}

void PlayerObject::ConnectBallRecieve(int row, int column, int score, int time) {
    Square* cell = gridBuilder->GetSquare(row, column);
    // Without a ball in flight or a valid cell nothing is attached, but the sender's score and
    // time still apply.
    if (Exists(launchingBall) && launchingBall->InFlight() && cell) {
        main->AttachToFoundSquare(launchingBall, *cell);
        SyncBodies();
    }
    main->SetScore(score);
    SetScore(score);
    Time(time);
}

// Replaces the whole board with its owner's state and returns false, with nothing changed, when
// the text does not read.
bool PlayerObject::ResetLevelFromJson(const std::string& boardText, ItemColor basket, ItemColor launcher, int score,
                                      int time) {
    // Read first: a board text that does not read must not cost the board its balls.
    const kit::bubble::LevelReadResult read = kit::bubble::ReadLevelText(
        boardText, kit::bubble::BubbleGridBuilder::kColumns, kit::bubble::BubbleGridBuilder::kRows);
    if (!read.ok) {
        GetDevice().Log().Error("Plopwood board " + std::to_string(id) + ": board state refused: " + read.error);
        return false;
    }
    // Replays still queued for this board are dropped, so they do not run on top of the new state.
    StopWaitingForBoard();
    // Has to come before Time: a state with 0 seconds left ends the clock, and Score would then
    // refuse the value.
    Score(score);
    Time(time);
    if (Exists(launchingBall)) gridBuilder->Destroy(launchingBall);
    if (Exists(basketBall)) gridBuilder->Destroy(basketBall);
    expectedBasketColor = basket;
    expectedLauncherColor = launcher;
    if (!gameStarted) StartGame(4, true);
    main->initilizationBalls = 2;
    gridBuilder->ResetLevelFromJson(boardText);
    main->StartGame();
    main->SetScore(score);
    // Shows the number at once, without the count-up of SetScore.
    ShowScore(score);
    SyncBodies();
    return true;
}

std::string PlayerObject::GetJsonFromLevel() const {
    return BoardToJson::GetJson(gridBuilder->Cells(), kit::bubble::BubbleGridBuilder::kColumns);
}

// Adds the two loose balls to the grid's hash with different weights, so that swapping them shows.
// Kinds 3 in the launcher and 2 in the basket add 30 + 40 = 70; the other way round they add 20 +
// 60 = 80.
int PlayerObject::GetHashFromBoard() const {
    auto kind = [](const std::shared_ptr<Ball>& ball) {
        return Exists(ball) ? kit::bubble::KindIndex(ball->color) : 0;
    };
    return BoardToJson::GetHash(gridBuilder->Cells(), kit::bubble::BubbleGridBuilder::kColumns) +
           10 * kind(launchingBall) + 20 * kind(basketBall);
}

bool PlayerObject::isBoardIdle() {
    if (Exists(launchingBall) && Exists(basketBall)) return boardIdle;
    // This query is also what notices a missing ball. A check already under way is left alone,
    // since restarting it at each call would keep resetting its countdown.
    if (!stuckChecking) RestartStuckCheck();
    return false;
}

void PlayerObject::RestartStuckCheck() {
    StopTask(_boardStuckRoutine);
    _boardStuckRoutine = StartTask(CheckBoardStuck());
}

// Waits up to kStuckSeconds of game time for the board to be idle with both balls present, and
// asks for the board's state if that does not happen.
engine::Task PlayerObject::CheckBoardStuck() {
    stuckChecking = true;
    double t = kStuckSeconds;
    for (;;) {
        if (t <= 0.0) {
            // Without a room nobody can send the board; the check still ends, so a later one can run.
            OnlineControls* sync = OnlineControls::instance(GetDevice());
            // AskForBoard throws without a room, hence the test of isOnline first.
            if (sync && sync->isOnline) {
                sync->AskForBoard(id);
            } else {
                GetDevice().Log().Warning("Plopwood board " + std::to_string(id) +
                                          " is stuck and there is no room to ask for its board");
            }
            break;
        }
        if (boardIdle && Exists(launchingBall) && Exists(basketBall)) break;
        t -= GetDevice().Time().DeltaTime();
        co_await engine::NextFrame();
    }
    stuckChecking = false;
}

void PlayerObject::StopWaitingForBoard() {
    if (OnlineControls* sync = OnlineControls::instance(GetDevice())) sync->StopReplays(id);
}

// Pauses a board that is being played; in any other status it does nothing, so a finished board
// does not get the panel.
void PlayerObject::Disconnect() {
    if (main->status != GameStatus::Playing) return;
    main->status = GameStatus::Pause;
    StopTask(_timeCounter);
    StopTask(_boardStuckRoutine);
    StopTask(_scoreRoutine);
    Show(disconnectionPanel, true);
}

void PlayerObject::Reconnect() {
    // Only a paused board resumes, and a clock that has run out stays ended.
    if (main->status != GameStatus::Pause) return;
    if (!_clockEnded) {
        main->status = GameStatus::Playing;
        StopTask(_timeCounter);
        // _startTime did not move during the pause, so the time away counts: a board that left
        // with 100 s and returns after 20 s goes on from about 80.
        _timeCounter = StartTask(CountTime());
    } else {
        // The time ran out while away: the local board takes no more shots.
        main->status = isLocal ? GameStatus::WinProcess : GameStatus::Playing;
    }
    Show(disconnectionPanel, false);
}

// Each panel is set from the result, so a second verdict replaces the first. A value other than 0,
// 1 or 2 hides all three.
void PlayerObject::OpenWinLose(int result) {
    Show(waitForOthersPanel, false);
    Show(winPanel, result == 0);
    Show(losePanel, result == 1);
    Show(tiePanel, result == 2);
}

void PlayerObject::CheckEndGame() {
    if (!isLocal) return;
    if (!Shown(winPanel) && !Shown(losePanel) && !Shown(tiePanel)) Show(waitForOthersPanel, true);
    main->status = GameStatus::WinProcess;
}

void PlayerObject::ConsumeSeed() {
    if (Plopwood::RandomSeed* stream = Plopwood::RandomSeed::instance(GetDevice())) stream->SetSeed(id);
}

void PlayerObject::LaunchSound() {
    // The sound counts as on until the preference is stored with a value other than 1.
    if (!isLocal || GetDevice().Prefs().GetInt(kVolumeKey, 1) != 1) return;
    if (engine::AudioSource* source = launchSource.Get(); source && launchClip) source->PlayOneShot(launchClip);
}

std::string PlayerObject::LevelText(int level) {
    return GetDevice().Resources().LoadText("PlopwoodLevels/" + std::to_string(level)).value_or("");
}

void PlayerObject::FixedUpdate() {
    if (!gameStarted) return;
    main->FixedStep(GetDevice().Time().DeltaTime());
    // Follows the step directly, so the colliders the aim hits match the grid the step left
    // behind.
    SyncBodies();
}

// Keeps one collider object per occupied cell, which the aim's rays hit. Bodies share their index
// with the cells and are switched off instead of destroyed, so a cell that fills again reuses its
// body.
void PlayerObject::SyncBodies() {
    engine::GameObject* container = balls.Get();
    if (!container) return;
    // The version check skips the walk while the grid is unchanged. The empty test lets the first
    // call through even if the versions happen to match.
    if (_bodiesVersion == gridBuilder->Version() && !_bodies.empty()) return;
    _bodiesVersion = gridBuilder->Version();
    const auto& cells = gridBuilder->Cells();
    if (_bodies.size() < cells.size()) _bodies.resize(cells.size(), nullptr);
    const int layer = engine::LayerMask::NameToLayer(GetDevice(), "Ball");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool occupied = cells[i].Occupied();
        engine::GameObject*& body = _bodies[i];
        if (!occupied) {
            if (body && body->ActiveSelf()) body->SetActive(false);
            continue;
        }
        if (!body) {
            body = GetDevice().CreateObject("Ball", container);
            if (layer >= 0) body->SetLayer(layer);
            body->AddComponent<engine::CircleCollider2D>(kit::bubble::BubbleGridBuilder::kBallRadius);
            // Row and column are written once, as the body stays with its cell. FindPath reads
            // them to get from a collider back to the Square.
            auto& marker = body->AddComponent<BallBody>();
            marker.row = cells[i].row;
            marker.col = cells[i].col;
            body->GetTransform().SetLocalPosition({cells[i].position.x, cells[i].position.y, 0.0f});
        } else if (!body->ActiveSelf()) {
            body->SetActive(true);
        }
    }
}
