/*
 * Runs a match from its game-start record to the result message. Awake resets the session and
 * orders the players, Start validates the record and copies it into GameSession, and Update then
 * polls each frame. DoUpdate starts the battle once the room is ready and follows the scores,
 * while CheckConnections clears GameSession.IsGameRunning, which the kit reads, when a player is
 * away. The end travels from the kit's round hook through a room property to CheckEndGame, which
 * starts a task that settles the result and, in a network game, waits until the platform has been
 * updated.
 */
#include "client/fight/GameManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "client/core/ClientConfig.h"
#include "client/fight/FightGameSceneManager.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameWebService.h"
#include "client/fight/VelmoraNetworkAPI.h"
#include "client/hosting/RealTimeClient.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Renderer.h"
#include "engine/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower has undefined behaviour for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

constexpr float kMusicVolume = 0.1f;
constexpr float kEffectsVolume = 0.3f;
// Seconds added to the time limit in the countdown shown while the other player is away.
constexpr double kWaitBeyondLimit = 20;

}  // namespace

GameManager* GameManager::Manager() { return engine::DeviceInstance<GameManager>::Find(); }

// Logs a standard exception under the step's name and carries on, so one failing step of Update
// does not keep the later ones from running. State changed before the throw stays changed.
template <class Body>
void GameManager::Guarded(const char* what, Body&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string(what) + ": " + e.what());
    }
}

// Prefers the camera assigned to this manager and falls back to the kit cached for the device. The
// result can be null, so callers check it.
FightKitComponent* GameManager::Kit() const {
    if (mainCamera) {
        if (auto* kit = mainCamera->GetComponent<FightKitComponent>()) return kit;
    }
    return FightKitComponent::Instance(GetDevice());
}

engine::AudioSource* GameManager::Music() const {
    return mainCamera ? mainCamera->GetComponent<engine::AudioSource>() : nullptr;
}

void GameManager::Awake() {
    engine::Device& device = GetDevice();
    GameWebService& holder = GameWebService::Of(device);
    holder.Clear();
    // The reset has to come before SortByIndex, which writes CurrentUserIndex and CompIndex into
    // this session.
    GameSession = ::GameSession{};
    const std::shared_ptr<InitGameRequest> record = holder.InitRequest();
    // The sorted list is stored back in the shared record, because Init requires each player at
    // the position of their index.
    if (record) record->UsersSessions = SortByIndex(record->UsersSessions);
    GameEnded = _gameEndedCalled = _close = _waitingForOtherPlayer = _playerTriesToResume = false;
    GameManager* current = engine::DeviceInstance<GameManager>::Find(device);
    // A second manager on the same device destroys its own object and returns before registering,
    // so the first one stays in charge.
    if (current && current != this) {
        device.Destroy(&GetGameObject());
        return;
    }
    engine::DeviceInstance<GameManager>::Set(device, this);
    SetUiTextFrame(false, false, false);
    if (mainCamera) {
        engine::AudioSource* music = mainCamera->GetComponent<engine::AudioSource>();
        if (!music) music = &mainCamera->AddComponent<engine::AudioSource>();
        music->SetLoop(true);
        music->SetPlayOnAwake(false);
        music->SetVolume(kMusicVolume);
    }
    // Runs after the music source got its normal volume, since it mutes that source. It also
    // stores the choice in the preferences, where Start finds it and sets the toggle to off.
    if (IsCurrentUserRobot()) OnSoundsButtonClicked(false);
    const std::string marker = ClientConfig(device).LaunchMarker();
    // The launch check needs a record and a non-empty marker equal to the record's ID, ignoring
    // case: "AB12" matches "ab12". If it fails, Update shows the start error each frame and never
    // reaches DoUpdate.
    _launchCheckPassed = record && !marker.empty() && Lower(record->ID) == Lower(marker);
}

void GameManager::Start() {
    engine::Device& device = GetDevice();
    if (soundToggle) {
        soundToggle->onValueChanged.AddListener(*this, [this](bool on) { OnSoundsButtonClicked(on); });
    }
    engine::Prefs& prefs = device.Prefs();
    if (prefs.HasKey(SoundsOnKey)) {
        // Set without notifying, so loading the stored choice does not run the listener added
        // above and save it again.
        if (soundToggle) soundToggle->SetIsOnWithoutNotify(prefs.GetInt(SoundsOnKey) == 1);
    } else {
        if (soundToggle) soundToggle->SetIsOnWithoutNotify(true);
        prefs.SetInt(SoundsOnKey, 1);
        prefs.Save();
    }
    if (engine::GameObject* text = device.FindObject("ConnectionText")) {
        _connectionText = engine::Ref<engine::ui::Text>(text->GetComponent<engine::ui::Text>());
    }
    // A failure here is only logged, and InitDone stays false.
    Guarded("Init", [&] {
        const std::shared_ptr<InitGameRequest> record = GameWebService::Of(device).InitRequest();
        if (!record) throw std::invalid_argument("No game-start record");
        Init(*record);
    });
}

// Places each session at the position given by its Index and notes which one is the current user
// and which the computer. An index outside the list is dropped and leaves an empty slot: indexes 0
// and 2 in a list of two give the first session and a null, which Init refuses. With a duplicate
// index the later session takes the slot.
std::vector<std::shared_ptr<UserSession>> GameManager::SortByIndex(
    const std::vector<std::shared_ptr<UserSession>>& sessions) {
    std::vector<std::shared_ptr<UserSession>> sorted(sessions.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (const auto& session : sessions) {
            if (!session || session->Index != static_cast<std::int32_t>(i)) continue;
            sorted[i] = session;
            if (session->CurrentUser)
                GameSession.CurrentUserIndex = static_cast<std::int32_t>(i);
            else if (session->IsComp)
                GameSession.CompIndex = static_cast<std::int32_t>(i);
        }
    }
    return sorted;
}

// The flag outlives the exception that Guarded swallows; through it Update knows to keep showing
// the start error instead of running the match.
void GameManager::RefuseStart(const std::string& reason) {
    _startRefused = true;
    throw std::invalid_argument(reason);
}

void GameManager::Init(const InitGameRequest& record) {
    ::GameSession& s = GameSession;
    s.ServerAddress = record.ServerAddress;
    s.CloudAppId = record.CloudAppId;
    s.Region = record.Region;
    s.MaxResumeTimeSeconds = record.MaxResumeTimeSeconds;
    s.MaxStartTimeSeconds = record.MaxStartTimeSeconds;
    s.GameId = record.GameId;
    s.GroupId = record.GroupId;
    s.StopGameDisconnectionSeconds = record.StopGameDisconnectionSeconds;
    s.VSComp = record.VsComp;
    s.MaxPlayTimeSeconds = record.MaxPlayTimeSeconds;
    // Three entries are expected: the stage, then the character of user 0 and of user 1. For
    // example, {2, 0, 4} means stage 2, with character 0 for user 0 and character 4 for user 1.
    const auto& in = record.GameInstructions;
    // Each instruction picks from one of the kit's lists; one beyond it would start no battle.
    const bool instructionsValid =
        in.size() == 3 && in[0] >= 0 && static_cast<std::size_t>(in[0]) < kit::fight::Stages().size() &&
        std::all_of(in.begin() + 1, in.end(), [](std::int32_t c) {
            return c >= 0 && static_cast<std::size_t>(c) < kit::fight::VersusModeSelectableCharacters().size();
        });
    if (!instructionsValid) RefuseStart("Invalid instructions");
    const auto& sessions = record.UsersSessions;
    // Relies on the sorting done in Awake: position and index must agree, because the rest of the
    // class uses the user index to address sessions.
    if (sessions.size() != 2 || !sessions[0] || !sessions[1] || sessions[0]->Index != 0 || sessions[1]->Index != 1) {
        RefuseStart("Invalid sessions: a match needs exactly the players of index 0 and 1");
    }
    // Equal flags mean that both players or neither claim to be the current user. Past this check,
    // looking at session 0 alone is enough to find the index.
    if (sessions[0]->CurrentUser == sessions[1]->CurrentUser) {
        RefuseStart("Invalid sessions: exactly one player must be the current user");
    }
    s.CurrentUserIndex = sessions[0]->CurrentUser ? 0 : 1;
    s.Instructions = in;
    s.AllUsersSessions = sessions;
    s.PlayerTtl = record.PlayerTtl;
    s.EmptyRoomTtl = record.EmptyRoomTtl;
    s.RoomName = record.RoomName;
    AllPlayersCharacters.assign(sessions.size(), kit::fight::Character{});
    // Actor numbers start out unknown and are filled in by GetNetworkActorNumber as players are
    // found in the room.
    AllUsersActorsNumbers.assign(sessions.size(), std::nullopt);
    if (IsCurrentUserRobot() && interfaceCanvas) interfaceCanvas->SetActive(false);
    // Set last, so a record that was refused halfway never counts as initialised.
    InitDone = true;
    s.InitDone = true;
}

void GameManager::Update() {
    // Network messages are dispatched first, so the score and end checks in DoUpdate see what they
    // changed in this same frame.
    Guarded("Dispatch", [&] { Dispatch(); });
    Guarded("Service", [&] { Service(); });
    // CloseIfRobot only sets the flag; the application is asked to quit here, on the next Update.
    if (_close) engine::Application::Of(GetDevice()).Quit();
    // A robot's device draws nothing, its message text included.
    if (!IsCurrentUserRobot()) {
        if (_connectionText) _connectionText->SetEnabled(true);
        Guarded("SetBackgroundSound", [&] { SetBackgroundSound(); });
    }
    if (!_launchCheckPassed || _startRefused) {
        SetUiTextFrame(true, true, false);
        SetText(_launchCheckPassed
                    ? "Game wasn't started correctly."
                    : "Game wasn't started correctly.\nPlease start the game from Velmora main application.");
        return;
    }
    Guarded("DoUpdate", [&] { DoUpdate(); });
}

void GameManager::FixedUpdate() {
    // Repeated on each fixed step, so renderers created or enabled later, such as those of a new
    // battle, are switched off too.
    if (InitDone && IsCurrentUserRobot()) DisableAllRenderers();
}

void GameManager::OnDestroy() { engine::DeviceInstance<GameManager>::Clear(GetDevice(), this); }

void GameManager::Dispatch() {
    FightKitComponent* kit = Kit();
    if (!kit || !kit->NetworkAPI()) return;
    kit->NetworkAPI()->Dispatch();
}

void GameManager::Service() {
    // The device services every room client at the start of its frame: nothing is left to pump.
}

// Being in a room is not enough: the local player also needs an actor number above 0 and must not
// be marked inactive. A true result also guarantees that the scene manager, its client and the
// current room exist, which DoUpdate and CheckConnections rely on when they use them unchecked.
bool GameManager::IsConnectedToRoom() const {
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    if (!scene || !scene->Client) return false;
    const RealTimeClient& client = *scene->Client;
    return client.InRoom() && client.CurrentRoom() && client.LocalPlayer().actorNumber > 0 &&
           !client.LocalPlayer().isInactive;
}

// Finds the room actor that belongs to a user index and remembers it, so later calls skip the
// search. Empty means the index is out of range, there is no room, or the user has not been found
// yet; an empty result is not stored, so the next call searches again.
std::optional<std::int32_t> GameManager::GetNetworkActorNumber(std::int32_t userIndex) {
    if (userIndex < 0 || static_cast<std::size_t>(userIndex) >= AllUsersActorsNumbers.size()) return std::nullopt;
    if (AllUsersActorsNumbers[userIndex]) return AllUsersActorsNumbers[userIndex];
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    if (!scene || !scene->Client || !scene->Client->CurrentRoom()) return std::nullopt;
    const std::string& wanted = GameSession.Session(userIndex).UserId;
    for (const auto& [actor, player] : scene->Client->CurrentRoom()->players) {
        // The user id the room server vouched for, never the nickname a client may pick; matched
        // exactly, as the platform gives it and as the sender check of every message does.
        if (!player.userId.empty() && player.userId == wanted) {
            AllUsersActorsNumbers[userIndex] = actor;
            return actor;
        }
    }
    return std::nullopt;
}

bool GameManager::RoomHas(const std::string& key) const {
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    if (!scene || !scene->Client || !scene->Client->CurrentRoom()) return false;
    return scene->Client->CurrentRoom()->properties.contains(key);
}

void GameManager::DoUpdate() {
    GameWebService& holder = GameWebService::Of(GetDevice());
    // The flag is lowered before the call, so each request shows the message at most once.
    if (holder.ShowWinningMessageOnMainThread) {
        holder.ShowWinningMessageOnMainThread = false;
        ShowWinningMessage();
    }
    // Once a resume has been refused, the message stays and neither the battle nor the connection
    // checks run again until Awake resets the flag.
    if (_playerTriesToResume) return;
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    if (IsConnectedToRoom()) {
        if (GameStarted) {
            UpdateScores();
            // A network battle waits for both players to be listed in the room; a practice game
            // needs only the connection.
            CheckEndGame();
        } else if (scene->Client->CurrentRoom()->players.size() == 2 || GameSession.VSComp) {
            const auto& own = scene->Client->LocalPlayer().properties;
            // StartGame writes this key to the local player's room properties. Finding it while
            // GameStarted is still false means that the battle was begun by an earlier run of the
            // game, whose state is not here to continue from.
            if (own.contains(StartedKey)) {
                _playerTriesToResume = true;
                SetUiTextFrame(true, true, false);
                SetText("Game over. This type of game cannot be resumed.");
                return;
            }
            StartGame();
        }
    }
    // One report loop runs at a time, and only for a started network game whose final result the
    // platform does not have yet. The frame that starts the loop skips CheckConnections; while
    // UpdateIsRunning stays set, the following frames go there.
    if (scene && !scene->UpdateIsRunning && GameStarted && !holder.ServerUpdatedAfterGameEnded && !GameSession.VSComp) {
        scene->UpdateIsRunning = true;
        scene->ReportLoop = StartTask(scene->UpdateVelmoraServerDelay());
    } else if (InitDone) {
        CheckConnections();
    }
}

void GameManager::CheckConnections() {
    GameWebService& holder = GameWebService::Of(GetDevice());
    const UserSession& own = GameSession.GetCurrentUserSession();
    // With the result settled and reported, the final message must stay, even if the room
    // connection then drops.
    if (own.GameSessionEnded && holder.ServerUpdatedAfterGameEnded) return;
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    // Losing the own connection stops play and also cancels any wait for the opponent, so that
    // countdown starts afresh after reconnecting.
    if (!IsConnectedToRoom()) {
        SetUiTextFrame(true, false, true);
        SetText(scene && scene->ConnectionError ? "Trying to connect. Please check your network connection."
                                                : "Connecting...");
        GameSession.IsGameRunning = false;
        _waitingForOtherPlayer = false;
        return;
    }
    // While one of these holds, the message on display belongs to another step, so a present
    // opponent must not cause it to be cleared or play to resume.
    const bool busy = _winningMessageShown || _updatingServer || holder.IsAbandonRunning;
    if (GameSession.VSComp) {
        if (busy) return;
        SetUiTextFrame(false, false, false);
        GameSession.IsGameRunning = true;
        SetText("");
        return;
    }
    bool present = false;
    // No actor number means that the opponent has not been found in the room. One who was found
    // may since have left or become inactive, and both count as absent.
    if (const auto actor = GetNetworkActorNumber(GameSession.GetOtherPlayerIndex())) {
        const realtime::Player* player = scene->Client->CurrentRoom()->GetPlayer(*actor);
        present = player && !player->isInactive;
    }
    if (present && !busy) {
        _waitingForOtherPlayer = false;
        SetUiTextFrame(false, false, false);
        GameSession.IsGameRunning = true;
        SetText("");
        return;
    }
    if (present || _updatingServer) return;
    // The counter starts at zero for each new absence and then grows by the frame time.
    if (!_waitingForOtherPlayer) {
        _waitingForOtherPlayer = true;
        _otherPlayerCounter = 0;
    }
    _otherPlayerCounter += GetDevice().Time().DeltaTime();
    // Before the battle the start limit applies, afterwards the resume limit. With a limit of 60
    // and 15.5 seconds waited, 60 + 20 - 15.5 = 64.5 is shown as 64. The display stops at 0, and
    // reaching it triggers nothing in this method.
    const double limit = GameStarted ? GameSession.MaxResumeTimeSeconds : GameSession.MaxStartTimeSeconds;
    const auto shown =
        std::max<long long>(0, static_cast<long long>(std::trunc(limit + kWaitBeyondLimit - _otherPlayerCounter)));
    SetUiTextFrame(true, false, true);
    SetText("Waiting for other player to connect\n" + std::to_string(shown));
    GameSession.IsGameRunning = false;
}

// Sets up the kit from the checked session and starts the battle. The fighters, stage, round timer
// and round-end hook are all in place before the kit's start call. GameStarted is set near the
// end, so if an earlier step throws, DoUpdate tries again on the next frame.
void GameManager::StartGame() {
    engine::Device& device = GetDevice();
    FightKitComponent* component = Kit();
    if (!component) throw std::runtime_error("The fighting kit is not in the scene");
    component->SetEnabled(true);
    engine::GameObject& cameraObject = component->GetGameObject();
    if (!cameraObject.GetComponent<engine::AudioListener>()) cameraObject.AddComponent<engine::AudioListener>();
    kit::fight::FightKit& kit = component->Kit();
    kit.soundEffectsVolume = kEffectsVolume;
    SetBackgroundSound();
    const bool robot = IsCurrentUserRobot();
    if (!robot) PlayMusic(musicClip);
    kit.EndBattle();
    kit.roundTimer = GameSession.MaxPlayTimeSeconds;
    // A robot user's own fighter is played by the kit's computer control, so it needs a difficulty
    // in a network game too.
    if (GameSession.VSComp || robot) SetAIDifficulty();
    const auto& roster = kit::fight::VersusModeSelectableCharacters();
    for (std::int32_t i = 0; i < 2; ++i) {
        const UserSession& session = GameSession.Session(i);
        // Entry 0 is the stage, so user i's character is at i + 1. The roster entry is copied,
        // which keeps the name and picture set below out of the shared list.
        kit::fight::Character character = roster.at(static_cast<std::size_t>(GameSession.Instructions.at(i + 1)));
        // Each fighter carries its own user's name and picture, also when both chose one character.
        if (!robot) {
            character.name = session.PlayerName;
            character.customPicture = session.PlayerImage;
        }
        AllPlayersCharacters[i] = character;
        const std::int32_t player = VelmoraNetworkAPI::GetFightIndex(i);
        kit.SetPlayerCharacter(player, character);
        // The opponent's fighter in a network game is left out here even if that user is a robot:
        // only the local robot is played by this device.
        kit.SetComputerControl(player, session.IsComp || (i == GameSession.CurrentUserIndex && robot));
    }
    kit.selectedStage = &kit::fight::Stages().at(static_cast<std::size_t>(GameSession.Instructions.at(0)));
    kit.skipStageScenery = robot;
    kit.RoundEndHook = [this](std::int32_t, std::int32_t) { OnKitRoundEnd(); };
    // Seeds the computer fighters of a practice game; a network battle shares the room's seed.
    kit.SynchronizeRandomSeed(component->NetworkAPI() ? component->NetworkAPI()->NewSeed() : 0);
    const std::int32_t local = VelmoraNetworkAPI::GetFightIndex(GameSession.CurrentUserIndex);
    if (GameSession.VSComp) {
        kit.gameMode = kit::fight::GameMode::VersusMode;
        kit.VelmoraStartGame(0);
    } else {
        kit.gameMode = kit::fight::GameMode::NetworkGame;
        kit.VelmoraStartNetworkGame(0, local, true);
    }
    // The announcer lines are chosen from the local player's side. If the local user is fighter 2,
    // a win of fighter 1 plays the losing clip and a win of fighter 2 the winning one.
    const std::string win = youWinClip ? youWinClip->Name() : "";
    const std::string lose = youLoseClip ? youLoseClip->Name() : "";
    kit.announcerPlayer1Wins = local == 1 ? win : lose;
    kit.announcerPlayer2Wins = local == 1 ? lose : win;
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    // Marks the player in the room as having begun the battle; DoUpdate checks this mark to refuse
    // a resume after a restart.
    if (scene && scene->Client) scene->Client->SetLocalPlayerProperties({{StartedKey, realtime::Value(true)}});
    GameStarted = true;
    GameSession.IsGameRunning = true;
    device.Log().Info("The battle has started.");
}

// Values 0 to 5 are cast directly to the kit's level; anything outside, such as -1 or 6, becomes
// Impossible.
kit::fight::AILevel GameManager::LevelOf(std::int32_t aiDifficulty) {
    if (aiDifficulty < 0 || aiDifficulty > 5) return kit::fight::AILevel::Impossible;
    return static_cast<kit::fight::AILevel>(aiDifficulty);
}

void GameManager::SetAIDifficulty() {
    // In practice the level comes from the computer's session, otherwise from the current user's,
    // which StartGame asks for only when that user is a robot.
    const std::int32_t index = GameSession.VSComp ? GameSession.CompIndex : GameSession.CurrentUserIndex;
    if (FightKitComponent* kit = Kit()) kit->Kit().aiLevel = LevelOf(GameSession.Session(index).AIDifficulty);
}

// Copies each fighter's remaining life into the session as that user's score, translating the user
// index to the kit's fighter number.
void GameManager::UpdateScores() {
    FightKitComponent* kit = Kit();
    if (!kit) return;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(GameSession.AllUsersSessions.size()); ++i) {
        // A settled session keeps its final score, the platform's own among them.
        if (GameSession.Session(i).GameSessionEnded) continue;
        GameSession.UpdateScore(i, kit->Kit().Life(VelmoraNetworkAPI::GetFightIndex(i)));
    }
}

// Called by the kit through RoundEndHook. It only records the end and announces it in the room;
// settling the result is left to CheckEndGame on a later poll.
void GameManager::OnKitRoundEnd() {
    GameEnded = true;
    WriteEndKey();
}

void GameManager::WriteEndKey() {
    FightGameSceneManager* scene = FightGameSceneManager::instance();
    if (!scene || !scene->Client) throw std::runtime_error("No room to write the end of the battle to");
    // Each player writes a key of their own, so the two devices do not overwrite each other's
    // mark.
    scene->Client->SetRoomProperties({{EndKey(GameSession.CurrentUserIndex), realtime::Value(true)}});
}

// Waits until the room shows that the battle is over for the other side as well. In a network
// game, user 0 waits for the key of user 1 and the reverse; in practice nobody else writes one, so
// the user's own key is awaited. _gameEndedCalled lets the end be handled just once.
void GameManager::CheckEndGame() {
    if (!GameEnded || _gameEndedCalled) return;
    const std::int32_t waitFor = GameSession.VSComp ? GameSession.CurrentUserIndex : GameSession.GetOtherPlayerIndex();
    if (!RoomHas(EndKey(waitFor))) return;
    _gameEndedCalled = true;
    FightKitComponent* kit = Kit();
    const std::int32_t l1 = kit ? kit->Kit().Life(1) : 0;
    const std::int32_t l2 = kit ? kit->Kit().Life(2) : 0;
    // Equal life is a draw on the display too, not a win of fighter 2.
    const std::int32_t winner = l1 > l2 ? 1 : (l2 > l1 ? 2 : 0);
    // The two fighter numbers add up to 3, so winner 1 gives loser 2 and winner 2 gives loser 1. A
    // draw passes 0 for both.
    const std::int32_t loser = winner == 0 ? 0 : 3 - winner;
    StartTask(VelmoraOnRoundEnd(winner, loser));
}

// Settles the result and lets the kit finish its round. Practice does this at once, while a
// network game first checks every 3 seconds whether the platform has the final result.
// _updatingServer is set during the wait so that CheckConnections leaves the waiting text alone.
engine::Task GameManager::VelmoraOnRoundEnd(std::int32_t winner, std::int32_t loser) {
    OnGameEnded();
    FightKitComponent* kit = Kit();
    if (GameSession.VSComp) {
        _updatingServer = false;
        ShowWinningMessage();
        if (kit) kit->Kit().OriginalOnRoundEnd(winner, loser);
        co_return;
    }
    GameWebService& holder = GameWebService::Of(GetDevice());
    while (true) {
        if (holder.ServerUpdatedAfterGameEnded) {
            _updatingServer = false;
            ShowWinningMessage();
            // The kit is looked up again because the scene may have changed during the waits, and
            // a pointer taken before them could be stale.
            if ((kit = Kit())) kit->Kit().OriginalOnRoundEnd(winner, loser);
            co_return;
        }
        _updatingServer = true;
        SetUiTextFrame(true, false, true);
        SetText("Updating server, please wait...");
        auto wait = engine::Seconds(3);
        co_await wait;
    }
}

void GameManager::OnGameEnded() {
    // The last scores must be copied before the sessions are marked as ended, because UpdateScores
    // skips ended sessions.
    UpdateScores();
    for (std::int32_t i = 0; i < 2; ++i) GameSession.Session(i).GameSessionEnded = true;
    FightKitComponent* kit = Kit();
    const std::int32_t l1 = kit ? kit->Kit().Life(1) : 0;
    const std::int32_t l2 = kit ? kit->Kit().Life(2) : 0;
    UserSession& first = GameSession.Session(0);
    UserSession& second = GameSession.Session(1);
    // Fighter 1's life decides for session 0 and fighter 2's for session 1, so 40 against 25 gives
    // session 0 the win. Equal life, including 0 against 0 when there is no kit, is a tie.
    if (l1 > l2) {
        first.WinningStatus = GamesWinningStatus::Win;
        second.WinningStatus = GamesWinningStatus::Lose;
    } else if (l1 < l2) {
        first.WinningStatus = GamesWinningStatus::Lose;
        second.WinningStatus = GamesWinningStatus::Win;
    } else {
        first.WinningStatus = second.WinningStatus = GamesWinningStatus::Tie;
    }
}

// Does nothing until the own session has ended and, in a network game, the platform has been
// updated. An early call is therefore harmless, but it has to be repeated later for the message to
// appear.
void GameManager::ShowWinningMessage() {
    const UserSession& own = GameSession.GetCurrentUserSession();
    if (!own.GameSessionEnded) return;
    if (!GameWebService::Of(GetDevice()).ServerUpdatedAfterGameEnded && !GameSession.VSComp) return;
    switch (own.WinningStatus) {
        case GamesWinningStatus::Lose:
            SetText("You Lose.");
            break;
        case GamesWinningStatus::Tie:
            SetText("Game over with a tie.");
            break;
        case GamesWinningStatus::Win:
            SetText("Congratulations, you won!");
            break;
        default:
            SetText("Game over.");
            GetDevice().Log().Error("Invalid winning state.");
            break;
    }
    SetUiTextFrame(true, true, false);
    // Tells CheckConnections to leave the result on display.
    _winningMessageShown = true;
}

void GameManager::SetText(const std::string& text) {
    // Kept apart from the text component, so MessageText still answers when the scene has no such
    // component.
    _text = text;
    if (_connectionText) _connectionText->SetText(text);
}

std::string GameManager::MessageText() const { return _text; }
bool GameManager::MessageFrameShown() const { return messageFrame && messageFrame->Enabled(); }
bool GameManager::CloseButtonShown() const { return closeButton && closeButton->GetGameObject().ActiveSelf(); }
bool GameManager::ProgressShown() const { return progressBar && progressBar->ActiveSelf(); }

// An empty option leaves that element as it is, while false hides it. For a robot nothing is
// changed.
void GameManager::SetUiTextFrame(bool enableFrame, std::optional<bool> enableButton, std::optional<bool> showProgress) {
    if (IsCurrentUserRobot()) return;
    if (messageFrame) messageFrame->SetEnabled(enableFrame);
    if (enableButton && closeButton) closeButton->GetGameObject().SetActive(*enableButton);
    if (showProgress && progressBar) progressBar->SetActive(*showProgress);
}

bool GameManager::IsCurrentUserRobot() {
    // The answer is remembered only once a user is known; until then it is false without being
    // stored, so an early call cannot fix the wrong value.
    if (!_isRobot) {
        VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
        if (!data || !data->CurrentUser) return false;  // asked again once there is a user
        _isRobot = data->CurrentUser->IsRobot;
    }
    return *_isRobot;
}

void GameManager::CloseIfRobot() {
    if (IsCurrentUserRobot()) _close = true;
}

void GameManager::DisableAllRenderers() {
    engine::Device& device = GetDevice();
    engine::Renderer::DisableAll(device);
    // The interface draws too: its graphics count as renderers here.
    for (engine::ui::Graphic* graphic : device.FindObjectsOfType<engine::ui::Graphic>(true)) {
        if (graphic->Enabled()) graphic->SetEnabled(false);
    }
}

// The toggle decides when the scene has one; otherwise the stored preference does, with sound on
// if nothing was stored.
bool GameManager::IsSoundOn() const {
    if (soundToggle) return soundToggle->IsOn();
    return GetDevice().Prefs().GetInt(SoundsOnKey, 1) == 1;
}

// Update repeats this each frame for a human user, so the volume follows the toggle. Music is
// silenced by volume and keeps playing, so it continues from its current position when switched on
// again.
void GameManager::SetBackgroundSound() {
    const bool on = IsSoundOn() && !IsCurrentUserRobot();
    if (engine::AudioSource* music = Music()) music->SetVolume(on ? kMusicVolume : 0.0f);
    FightKitComponent* kit = Kit();
    if (kit && kit->Enabled()) kit->Kit().soundEffectsOn = on;
}

void GameManager::OnSoundsButtonClicked(bool isOn) {
    engine::Prefs& prefs = GetDevice().Prefs();
    prefs.SetInt(SoundsOnKey, isOn ? 1 : 0);
    prefs.Save();
    // The toggle may be the caller, or may still show the old state when the call comes from
    // Awake. Changing it without notifying keeps its listener from calling back into this method.
    if (soundToggle && soundToggle->IsOn() != isOn) soundToggle->SetIsOnWithoutNotify(isOn);
    SetBackgroundSound();
}

void GameManager::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* music = Music();
    if (!clip || !music) return;
    music->SetClip(clip);
    music->Play();
}
