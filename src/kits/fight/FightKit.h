#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "kits/fight/Battle.h"
#include "kits/fight/ComputerControl.h"
#include "kits/fight/FightScreens.h"
#include "kits/fight/FrameInput.h"
#include "kits/fight/GameState.h"
#include "kits/fight/MultiplayerAPI.h"
#include "kits/fight/Roster.h"

namespace kit::fight {

enum class GameMode : std::int32_t { VersusMode = 0, NetworkGame = 1 };

// The fighting kit's main class: the settings of the next battle, the battle itself, its two
// fighters' controls and, in a network battle, the exchange of inputs with the other device.
//
// Time comes in as microseconds (Advance) and leaves as whole kit frames at 60 a second, so a
// battle runs the same at any device frame rate. A network battle runs in lock-step: each device
// plays its own input FrameDelay frames late and steps frame f only once it holds the opponent's
// input for f, so both devices compute the same battle.
class FightKit {
public:
    static constexpr std::int32_t FPS = 60;
    // Frames of the local input each input message repeats, so that one lost message is covered
    // by the next.
    static constexpr std::int32_t InputWindow = 8;
    // Frames a device may run behind its due time before it stops catching up.
    static constexpr std::int32_t MaxBacklog = 8;
    // States waiting to be applied; a flood from a peer cannot grow it further.
    static constexpr std::size_t MaxQueuedStates = 64;
    static constexpr std::size_t MaxWaitingMessages = 256;

    FightKit();
    ~FightKit();
    FightKit(const FightKit&) = delete;
    FightKit& operator=(const FightKit&) = delete;

    // Settings, read when a battle starts.
    std::int32_t roundTimer = 99;
    AILevel aiLevel = AILevel::Normal;
    GameMode gameMode = GameMode::VersusMode;
    const Stage* selectedStage = nullptr;
    std::int32_t frameDelay = 2;
    // Loops the local controller's messages back into the remote one (a test of one device).
    bool fakeNetwork = false;
    // No stage scenery is made (nothing is drawn on this device).
    bool skipStageScenery = false;
    float soundEffectsVolume = 1.0f;
    bool soundEffectsOn = true;
    std::string announcerPlayer1Wins = "announcer_player1";
    std::string announcerPlayer2Wins = "announcer_player2";

    // The kit's main component is on: it shows its intro screen, and Advance runs.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

    void SetPlayerCharacter(std::int32_t player, const Character& character);
    const Character& PlayerCharacter(std::int32_t player) const { return _characters[Index(player)]; }
    void SetComputerControl(std::int32_t player, bool computer);
    bool IsComputerControlled(std::int32_t player) const { return _computer[Index(player)]; }

    // The battle may advance only while this says so; unset: always.
    std::function<bool()> IsGameRunning;
    // A human fighter's input for the next kit frame, by player number.
    std::function<FrameInput(std::int32_t)> HumanInput;
    // The kit's own messages (errors among them).
    std::function<void(const std::string&)> Log;
    // The round has ended (knock-out, timer, or a final state received): winner and loser, 0 and 0
    // for a draw. Unset: the battle display shows the round end itself.
    std::function<void(std::int32_t, std::int32_t)> RoundEndHook;

    // The network interface, owned by the game, kept for the kit's life.
    void SetMultiplayerAPI(MultiplayerAPI* api);
    MultiplayerAPI* GetMultiplayerAPI() const { return _api; }

    // Ends any battle under way, without a round end.
    void EndBattle();
    // Starts a battle at once (versus mode) with the characters and settings set.
    void VelmoraStartGame(float fadeTime);
    // Starts a network battle with localPlayer (1 or 2) played on this device.
    void VelmoraStartNetworkGame(float fadeTime, std::int32_t localPlayer, bool startImmediately);

    // Advances the battle by device time.
    void Advance(std::int64_t microseconds);

    void SynchronizeRandomSeed(std::int32_t seed);
    bool IsRandomSeedSynchronized() const { return _seedSynchronized; }
    engine::Random& Random() { return _random; }

    Battle* CurrentBattle() { return _battle.get(); }
    const Battle* CurrentBattle() const { return _battle.get(); }
    std::int64_t NetworkFrame() const { return _battle ? _battle->Frame() : 0; }
    std::int32_t LocalPlayer() const { return _localPlayer; }
    // A fighter's life points; 0 without a battle.
    std::int32_t Life(std::int32_t player) const;
    // A fresh state of the local fighter for the opponent.
    GameState MakeGameState() const;
    // Applies a received state: the local fighter's life falls to the record's score, the
    // opponent moves to the record's position when both stand on the floor, and a final state
    // kills the local fighter and ends the round.
    void ApplyState(const GameState& state, bool final);
    std::size_t QueuedStates() const;

    // The battle display's own round end: its text and the announcer clip played.
    void OriginalOnRoundEnd(std::int32_t winner, std::int32_t loser);
    const std::string& RoundEndText() const { return _roundEndText; }
    const std::string& LastAnnouncement() const { return _announcement; }
    const std::string& SceneryObject() const { return _scenery; }

    // Screens; a game may replace them before enabling the kit.
    std::unique_ptr<IntroScreen> introScreen;
    std::unique_ptr<MainMenuScreen> mainMenuScreen;
    std::unique_ptr<VersusModeAfterBattleScreen> afterBattleScreen;
    void ShowScreen(FightScreen* screen);
    void GoToMainMenu() { ShowScreen(mainMenuScreen.get()); }
    void HideCurrentScreen();
    FightScreen* CurrentScreen() const { return _currentScreen; }

    // The frames of local input this device has produced (network battle), for tests.
    std::int64_t LocalInputFrames() const { return _localNext; }

private:
    static std::size_t Index(std::int32_t player) { return player == 2 ? 1 : 0; }
    void StartBattle();
    void Say(const std::string& text) const;
    void OnKnockOut(std::int32_t player);
    void OnRoundEnd(std::int32_t winner, std::int32_t loser);
    FrameInput ControlInput(std::int32_t player);
    void SeedStep();
    void ReceiveWaiting();
    void Receive(const Bytes& bytes);
    void FeedRemote(const InputBufferMessage& message);
    void ApplyDueStates();
    void ProduceLocalInput();
    void SendWindow();
    void RememberOpponent();
    void StepFrame();

    bool _enabled = false;
    std::array<Character, 2> _characters;
    std::array<bool, 2> _computer{false, false};
    std::array<ComputerControl, 2> _control;
    engine::Random _random;
    std::unique_ptr<Battle> _battle;
    MultiplayerAPI* _api = nullptr;
    std::int32_t _localPlayer = 1;
    bool _network = false;
    bool _seedSynchronized = false;
    std::optional<std::int32_t> _seedPublished;
    std::int64_t _usTimes60 = 0;  // device time not yet turned into frames, in microseconds x 60
    std::int32_t _backlog = 0;
    std::int32_t _stalled = 0;

    // Local input by frame: [_localFirst, _localNext).
    std::deque<FrameInput> _localInputs;
    std::int64_t _localFirst = 0;
    std::int64_t _localNext = 0;
    std::map<std::int64_t, FrameInput> _remoteInputs;
    // The opponent's x by frame, to tell a stale state from a diverged one.
    std::map<std::int64_t, std::int32_t> _opponentX;

    mutable std::mutex _receivedLock;
    std::vector<Bytes> _received;
    mutable std::mutex _stateLock;
    std::vector<GameState> _states;

    std::string _roundEndText;
    std::string _announcement;
    std::string _scenery;
    FightScreen* _currentScreen = nullptr;
};

}  // namespace kit::fight
