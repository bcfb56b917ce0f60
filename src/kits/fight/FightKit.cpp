/*
 * Turns device time into whole battle frames and, in a network battle, keeps two devices in
 * lock-step. Advance drives it: it reads the waiting messages, settles the random seed and adds
 * the elapsed time to a backlog. For each frame owed it then samples and sends local input, makes
 * sure the opponent's input has come, applies received states and steps the battle. The network
 * callback does no more than queue bytes under a lock, so a message cannot change the battle in
 * the middle of a step. Starting a battle first clears what the last one left.
 */
#include "kits/fight/FightKit.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "kits/fight/MergedInputBufferMessage.h"
#include "kits/fight/SynchronizationMessage.h"

namespace kit::fight {

namespace {

// Turns pixels into sub-pixels held within the stage: 250.5 becomes 64,128. A NaN or infinity
// gives 0, as lround has no usable result for them.
std::int32_t ToSub(float px) {
    if (!std::isfinite(px)) return 0;
    const double sub = std::clamp(static_cast<double>(px) * Battle::Px, 0.0, double(Battle::StageWidth));
    return static_cast<std::int32_t>(std::lround(sub));
}

}  // namespace

FightKit::FightKit()
    : introScreen(std::make_unique<IntroScreen>()),
      mainMenuScreen(std::make_unique<MainMenuScreen>()),
      afterBattleScreen(std::make_unique<VersusModeAfterBattleScreen>()) {
    // The defaults need at least two selectable characters and one stage to exist.
    const auto& roster = VersusModeSelectableCharacters();
    _characters = {roster[0], roster[1]};
    selectedStage = &Stages().front();
}

// The receive callback captures this, so it has to be unhooked before the kit goes away.
FightKit::~FightKit() { SetMultiplayerAPI(nullptr); }

void FightKit::Say(const std::string& text) const {
    if (Log) Log(text);
}

// Acts on a change only, so enabling twice does not bring the intro back. Disabling stops Advance
// but leaves the battle and the current screen as they are.
void FightKit::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) ShowScreen(introScreen.get());
}

void FightKit::ShowScreen(FightScreen* screen) {
    if (!screen) return;
    if (_currentScreen && _currentScreen != screen) _currentScreen->visible = false;
    _currentScreen = screen;
    screen->visible = true;
    // Comes last, with the new screen already current, so that OnShow may itself switch to another
    // screen. Showing the current screen again runs its OnShow again.
    screen->OnShow(*this);
}

void FightKit::HideCurrentScreen() {
    if (_currentScreen) _currentScreen->visible = false;
    _currentScreen = nullptr;
}

void FightKit::SetPlayerCharacter(std::int32_t player, const Character& character) {
    _characters[Index(player)] = character;
}

void FightKit::SetComputerControl(std::int32_t player, bool computer) { _computer[Index(player)] = computer; }

void FightKit::SetMultiplayerAPI(MultiplayerAPI* api) {
    // The former interface is unhooked first, so it can no longer deliver into this kit. Passing
    // null just detaches.
    if (_api) _api->MessageReceived = nullptr;
    _api = api;
    if (_api) {
        _api->MessageReceived = [this](Bytes bytes) {
            std::lock_guard lock(_receivedLock);
            // A peer that floods us loses its oldest messages, never our memory.
            if (_received.size() >= MaxWaitingMessages) _received.erase(_received.begin());
            _received.push_back(std::move(bytes));
        };
    }
}

// Must not be called from a knock-out or round-end hook: these run inside the battle's own Step,
// and the reset would destroy the battle under it. The random seed and bytes not yet read are left
// in place.
void FightKit::EndBattle() {
    _battle.reset();
    _network = false;
    _backlog = 0;
    _usTimes60 = 0;
    _localInputs.clear();
    _remoteInputs.clear();
    _opponentX.clear();
    {
        std::lock_guard lock(_stateLock);
        _states.clear();
    }
    _roundEndText.clear();
    _announcement.clear();
}

void FightKit::VelmoraStartGame(float /*fadeTime*/) {
    // The battle starts at once: there is no screen to fade on this client.
    StartBattle();
}

void FightKit::VelmoraStartNetworkGame(float fadeTime, std::int32_t localPlayer, bool /*startImmediately*/) {
    // Forgets any earlier seed, so Advance holds the battle at frame 0 until a new one is agreed.
    _seedSynchronized = false;
    _seedPublished.reset();
    _localPlayer = localPlayer == 2 ? 2 : 1;
    VelmoraStartGame(fadeTime);
    // Has to follow VelmoraStartGame, whose EndBattle clears this flag and the input queues filled
    // below.
    _network = true;
    // The first frames of both fighters are still: neither device has an input for them.
    _localInputs.assign(static_cast<std::size_t>(frameDelay), FrameInput{});
    // With a frameDelay of 2, frames 0 and 1 are filled in and the first input sampled, at frame
    // 0, is played at frame 2. Both devices need the same frameDelay, since each fills in the
    // opponent's still frames by itself.
    _localFirst = 0;
    _localNext = frameDelay;
    for (std::int64_t f = 0; f < frameDelay; ++f) _remoteInputs[f] = FrameInput{};
}

void FightKit::StartBattle() {
    EndBattle();
    for (std::size_t i = 0; i < 2; ++i) _control[i].SetLevel(aiLevel);
    _battle = std::make_unique<Battle>(_characters[0], _characters[1], roundTimer);
    // The battle calls the kit's members rather than the hook itself, so a RoundEndHook replaced
    // during a battle takes effect.
    _battle->OnKnockOut = [this](std::int32_t player) { OnKnockOut(player); };
    _battle->OnRoundEnd = [this](std::int32_t winner, std::int32_t loser) { OnRoundEnd(winner, loser); };
    _scenery.clear();
    if (selectedStage && !selectedStage->sceneryPrefab.empty()) {
        if (skipStageScenery)
            Say("Stage not found: " + selectedStage->name);
        else
            _scenery = selectedStage->sceneryPrefab;
    }
}

void FightKit::OnKnockOut(std::int32_t player) {
    // Just the opponent's fall, as this device computed it, is reported.
    if (!_network || player == _localPlayer || !_api) return;
    // The opponent's device must end its battle too, whatever its own simulation says.
    try {
        const GameState state = MakeGameState();
        if (!_api->SendNetworkMessage(SynchronizationMessage(state.NetworkFrame, state), true)) {
            Say("The knock-out could not be sent.");
        }
    } catch (const std::exception& e) {
        Say(std::string("The knock-out could not be sent: ") + e.what());
    }
}

void FightKit::OnRoundEnd(std::int32_t winner, std::int32_t loser) {
    if (RoundEndHook)
        RoundEndHook(winner, loser);
    else
        OriginalOnRoundEnd(winner, loser);
}

// A winner other than 1 or 2 counts as a draw. With sound effects off the text is still set, but
// no clip is named.
void FightKit::OriginalOnRoundEnd(std::int32_t winner, std::int32_t /*loser*/) {
    if (winner == 1 || winner == 2) {
        _roundEndText = "Player " + std::to_string(winner) + " wins";
        _announcement = soundEffectsOn ? (winner == 1 ? announcerPlayer1Wins : announcerPlayer2Wins) : "";
    } else {
        _roundEndText = "Draw";
        _announcement.clear();
    }
    if (afterBattleScreen) ShowScreen(afterBattleScreen.get());
}

std::int32_t FightKit::Life(std::int32_t player) const { return _battle ? _battle->Player(player).life : 0; }

// The record is crosswise: the position is the local fighter's, while Score is the opponent's
// life. The receiver therefore reads Score as its own life.
GameState FightKit::MakeGameState() const {
    GameState state;
    if (!_battle) return state;
    const Fighter& own = _battle->Player(_localPlayer);
    const Fighter& other = _battle->Player(_localPlayer == 1 ? 2 : 1);
    // Exact: sub-pixel positions fit a float's mantissa.
    state.position = {static_cast<float>(own.x) / Battle::Px, static_cast<float>(own.y) / Battle::Px, 0.0f};
    state.Score = static_cast<float>(other.life);
    state.NetworkFrame = _battle->Frame();
    return state;
}

void FightKit::ApplyState(const GameState& state, bool final) {
    if (!_battle) return;
    const std::int32_t own = _localPlayer;
    const std::int32_t other = own == 1 ? 2 : 1;
    if (std::isfinite(state.Score)) {
        const double score = std::clamp(static_cast<double>(state.Score), 0.0, double(Fighter::MaxLife));
        // A Score of 80 lowers a life of 95 to 80 but leaves a life of 70 alone, so a late record
        // cannot heal.
        _battle->LowerLife(own, static_cast<std::int32_t>(std::lround(score)));
    }
    Fighter& opponent = _battle->Player(other);
    // In the air the position is ignored, since the record carries no vertical speed to continue a
    // jump from.
    if (state.position.y == 0.0f && opponent.y == 0 && std::isfinite(state.position.x)) {
        const std::int32_t x =
            std::clamp(ToSub(state.position.x), Battle::BodyWidth / 2, Battle::StageWidth - Battle::BodyWidth / 2);
        // A record of this very frame is taken as it is. For an older one, if the opponent was at
        // 300 px then and the record says 310, 10 px are added to where it stands now. A frame no
        // longer remembered gives no correction.
        if (state.NetworkFrame == _battle->Frame()) {
            opponent.x = x;
        } else if (auto seen = _opponentX.find(state.NetworkFrame); seen != _opponentX.end()) {
            // An older record: move by how far the opponent was off then, not back to where it
            // stood then.
            opponent.x = std::clamp(opponent.x + (x - seen->second), Battle::BodyWidth / 2,
                                    Battle::StageWidth - Battle::BodyWidth / 2);
        }
    }
    if (final && !_battle->Player(own).IsDead()) {
        _battle->Kill(own);
        _battle->Finish();
    }
}

std::size_t FightKit::QueuedStates() const {
    std::lock_guard lock(_stateLock);
    return _states.size();
}

void FightKit::SynchronizeRandomSeed(std::int32_t seed) {
    _random.InitState(seed);
    _seedSynchronized = true;
}

// Runs on each Advance until a seed is agreed. The server publishes one and waits for the other
// side to confirm; the client confirms and starts at once, so it may be ready first and then
// stalls until inputs arrive.
void FightKit::SeedStep() {
    if (_seedSynchronized || !_api || !_api->GameStarted()) return;
    if (fakeNetwork) {
        SynchronizeRandomSeed(_api->NewSeed());
        return;
    }
    if (!_api->IsConnected()) return;
    if (_api->IsServer()) {
        // Keeps the server on one seed over repeated calls; a fresh one each time could differ
        // from the one the client has already taken.
        if (!_seedPublished) {
            _seedPublished = _api->NewSeed();
            _api->PublishSeed(*_seedPublished);
        }
        if (_api->RoomSeedSynchronized()) SynchronizeRandomSeed(*_seedPublished);
    } else if (const auto seed = _api->RoomSeed()) {
        _api->PublishSeedSynchronized();
        SynchronizeRandomSeed(*seed);
    }
}

void FightKit::ReceiveWaiting() {
    std::vector<Bytes> waiting;
    {
        std::lock_guard lock(_receivedLock);
        // Swapping keeps the lock short and lets decoding run without it. Bytes arriving meanwhile
        // wait for the next Advance.
        waiting.swap(_received);
    }
    for (const Bytes& bytes : waiting) {
        try {
            Receive(bytes);
        } catch (const std::exception& e) {
            Say(std::string("A fighting message was dropped: ") + e.what());
        }
    }
}

void FightKit::Receive(const Bytes& bytes) {
    if (bytes.empty()) return;
    switch (static_cast<NetworkMessageType>(bytes[0])) {
        case NetworkMessageType::Syncronization: {
            const auto message = SynchronizationMessage::Decode(bytes);
            // Applied on arrival as a final state, without waiting for the frame it names.
            ApplyState(message.Data, true);
            break;
        }
        case NetworkMessageType::MergedInputBuffer: {
            const auto batch = MergedInputBufferMessage::Decode(bytes);
            for (const InputBufferMessage& message : batch.Data) FeedRemote(message);
            break;
        }
        default:
            // Lone input messages are never sent, and the seed travels in the room's properties.
            break;
    }
}

void FightKit::FeedRemote(const InputBufferMessage& message) {
    if (!_battle) return;
    {
        std::lock_guard lock(_stateLock);
        // When the queue is full the oldest state goes, as newer ones replace it anyway.
        if (_states.size() >= MaxQueuedStates) _states.erase(_states.begin());
        _states.push_back(message.Data.State);
    }
    if (!message.Data.FrameInputs) return;
    const std::int64_t now = _battle->Frame();
    // Inputs for frames already played are repeats; those far ahead cannot be genuine.
    const std::int64_t horizon = now + 4 * InputWindow + frameDelay;
    std::int64_t frame = message.CurrentFrame;
    for (const FrameInput& run : *message.Data.FrameInputs) {
        // Unfolds the runs into single frames: from frame 10, runs of 3 and 2 fill 10 to 12 and 13
        // to 14.
        for (int k = 0; k < run.Count; ++k, ++frame) {
            if (frame < now || frame > horizon) continue;
            FrameInput one = run;
            one.Count = 1;
            // emplace keeps the first input received for a frame, so a repeat cannot change it.
            _remoteInputs.emplace(frame, one);
        }
        if (frame > horizon) break;
    }
}

void FightKit::ApplyDueStates() {
    std::optional<GameState> due;
    {
        std::lock_guard lock(_stateLock);
        const std::int64_t now = _battle->Frame();
        // Moves the states that are due to the front. At frame 20, with states for 18, 19 and 21,
        // the one for 19 is applied, 18 is dropped and 21 stays queued.
        auto late = std::stable_partition(_states.begin(), _states.end(),
                                          [now](const GameState& s) { return s.NetworkFrame <= now; });
        for (auto it = _states.begin(); it != late; ++it) {
            if (!due || it->NetworkFrame > due->NetworkFrame) due = *it;
        }
        _states.erase(_states.begin(), late);
    }
    // Called after the lock is released, on a copy of the state.
    if (due) ApplyState(*due, false);
}

FrameInput FightKit::ControlInput(std::int32_t player) {
    if (_computer[Index(player)]) return _control[Index(player)].Decide(*_battle, player, _random);
    return HumanInput ? HumanInput(player) : FrameInput{};
}

// Calling it again at the same frame adds nothing, so a stalled Advance does not sample twice.
void FightKit::ProduceLocalInput() {
    // One input per kit frame reached, for the frame FrameDelay later.
    while (_localNext <= _battle->Frame() + frameDelay) {
        _localInputs.push_back(ControlInput(_localPlayer));
        ++_localNext;
        SendWindow();
    }
    // Keeps the last 32 frames. The frame about to be played must still be among them, which holds
    // as long as frameDelay is below 32.
    while (_localNext - _localFirst > 4 * InputWindow) {
        _localInputs.pop_front();
        ++_localFirst;
    }
}

void FightKit::SendWindow() {
    if (!_api) return;
    // At _localNext 12 the message covers frames 4 to 11. The lower bound keeps the index from
    // falling before the first stored input.
    const std::int64_t first = std::max(_localFirst, _localNext - InputWindow);
    std::vector<FrameInput> runs;
    for (std::int64_t f = first; f < _localNext; ++f) {
        const FrameInput& input = _localInputs[static_cast<std::size_t>(f - _localFirst)];
        // Equal neighbours share one entry: inputs A, A, B become A with Count 2 and B with Count
        // 1. A run is closed at 255.
        if (!runs.empty() && runs.back().SameInput(input) && runs.back().Count < 255) {
            ++runs.back().Count;
        } else {
            FrameInput run = input;
            run.Count = 1;
            runs.push_back(run);
        }
    }
    InputBufferMessage message(first, FrameInputsData{MakeGameState(), std::move(runs)});
    if (fakeNetwork) {
        _api->RaiseOnMessageReceived(MergedInputBufferMessage(-1, {message}).Serialize());
        return;
    }
    _api->QueueInputMessage(std::move(message));
}

void FightKit::RememberOpponent() {
    const std::int32_t other = _localPlayer == 1 ? 2 : 1;
    // Stored after the step under the new frame number, which matches the stamp MakeGameState
    // gives a record of the same moment.
    _opponentX[_battle->Frame()] = _battle->Player(other).x;
    while (_opponentX.size() > 4 * InputWindow) _opponentX.erase(_opponentX.begin());
}

void FightKit::StepFrame() {
    const std::int64_t f = _battle->Frame();
    if (!_network) {
        // Player 1 is asked first in a statement of its own: two computer fighters draw from the
        // same generator, and the order of function arguments is not fixed in C++.
        const FrameInput one = ControlInput(1);
        const FrameInput two = ControlInput(2);
        _battle->Step(one, two);
        return;
    }
    const FrameInput& local = _localInputs[static_cast<std::size_t>(f - _localFirst)];
    // Copied, because the next line erases the entry. Advance has checked that it exists; at would
    // throw otherwise.
    const FrameInput remote = _remoteInputs.at(f);
    _remoteInputs.erase(_remoteInputs.begin(), _remoteInputs.upper_bound(f));
    // Both devices must pass player 1's input first, whichever fighter is local, or their battles
    // would differ.
    if (_localPlayer == 1)
        _battle->Step(local, remote);
    else
        _battle->Step(remote, local);
    RememberOpponent();
}

void FightKit::Advance(std::int64_t microseconds) {
    if (!_enabled || !_battle) return;
    if (IsGameRunning && !IsGameRunning()) return;
    if (_network) {
        ReceiveWaiting();
        SeedStep();
        // Leaves before the time is counted, so waiting for the seed builds up no backlog.
        if (!_seedSynchronized) return;
    }
    // In these units a frame is exactly 1,000,000, and the remainder is carried over. 16,667
    // microseconds give 1,000,020: one frame, with 20 left, so no rounding error builds up.
    _usTimes60 += std::max<std::int64_t>(0, microseconds) * FPS;
    const std::int64_t due = _usTimes60 / 1'000'000;
    _usTimes60 %= 1'000'000;
    // Time beyond MaxBacklog is dropped: after a long pause the battle resumes with at most 8
    // frames in one call.
    _backlog = static_cast<std::int32_t>(std::min<std::int64_t>(_backlog + due, MaxBacklog));
    bool stalled = false;
    while (_backlog > 0 && !_battle->Ended()) {
        if (_network) {
            ProduceLocalInput();
            if (!_remoteInputs.contains(_battle->Frame())) {
                // The frame stays in the backlog, to be played by a later call once the input is
                // there.
                stalled = true;
                break;
            }
            ApplyDueStates();
            if (_battle->Ended()) break;
        }
        StepFrame();
        --_backlog;
    }
    if (_battle->Ended()) _backlog = 0;
    // Waiting for the opponent: repeat the last inputs now and then, in case they were lost.
    if (stalled && ++_stalled % 20 == 0) SendWindow();
    // The count covers stalled calls in a row, so the resend comes on every twentieth of them.
    if (!stalled) _stalled = 0;
}

}  // namespace kit::fight
