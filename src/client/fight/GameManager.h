#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/fight/GameSession.h"
#include "client/hosting/InitGameRequest.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "kits/fight/ComputerControl.h"
#include "kits/fight/Roster.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

class FightKitComponent;
class VelmoraNetworkAPI;

// The fighting scene's match manager: turns the platform's game-start record into one battle of
// the fighting kit between two users, keeps their scores equal to their fighters' life, shows the
// connection and result messages in one frame, sends the input batch every frame and watches the
// opponent's connection.
class GameManager : public engine::Behaviour {
public:
    static constexpr int FPS = 60;

    // The match manager of the device's fighting scene; null when there is none.
    static GameManager* Manager();

    ::GameSession GameSession;
    bool InitDone = false;
    bool GameStarted = false;
    bool GameEnded = false;
    std::vector<std::optional<std::int32_t>> AllUsersActorsNumbers;
    std::vector<kit::fight::Character> AllPlayersCharacters;

    // Scene data.
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::ui::Toggle> soundToggle;
    std::shared_ptr<engine::AudioClip> musicClip;
    std::shared_ptr<engine::AudioClip> youWinClip;
    std::shared_ptr<engine::AudioClip> youLoseClip;
    engine::Ref<engine::ui::Image> messageFrame;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::GameObject> interfaceCanvas;

    // Slot i holds the session whose Index is i; records CurrentUserIndex and CompIndex.
    std::vector<std::shared_ptr<UserSession>> SortByIndex(const std::vector<std::shared_ptr<UserSession>>& sessions);
    // Copies the record. Throws std::invalid_argument("Invalid instructions") unless it holds
    // exactly three instructions naming a stage and two characters of the kit, and refuses (with
    // its reason) sessions other than exactly indices 0 and 1 with exactly one current user.
    void Init(const InitGameRequest& record);
    void StartGame();
    void SetAIDifficulty();
    static kit::fight::AILevel LevelOf(std::int32_t aiDifficulty);
    void Dispatch();
    void Service();
    bool IsConnectedToRoom() const;
    std::optional<std::int32_t> GetNetworkActorNumber(std::int32_t userIndex);
    void DoUpdate();
    void CheckConnections();
    void UpdateScores();
    void CheckEndGame();
    engine::Task VelmoraOnRoundEnd(std::int32_t winner, std::int32_t loser);
    void OnGameEnded();
    void ShowWinningMessage();
    // The kit's round end (its own or a final state received): the local battle is over.
    void OnKitRoundEnd();
    void SetUiTextFrame(bool enableFrame, std::optional<bool> enableButton = std::nullopt,
                        std::optional<bool> showProgress = std::nullopt);
    bool IsCurrentUserRobot();
    void CloseIfRobot();
    void DisableAllRenderers();
    void SetBackgroundSound();
    void OnSoundsButtonClicked(bool isOn);
    bool IsSoundOn() const;
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);

    // What the message frame says now.
    std::string MessageText() const;
    bool MessageFrameShown() const;
    bool CloseButtonShown() const;
    bool ProgressShown() const;
    bool LaunchCheckPassed() const { return _launchCheckPassed; }
    bool StartRefused() const { return _startRefused; }
    bool PlayerTriesToResume() const { return _playerTriesToResume; }
    bool WinningMessageShown() const { return _winningMessageShown; }
    bool UpdatingServer() const { return _updatingServer; }
    bool CloseRequested() const { return _close; }
    engine::AudioSource* Music() const;
    FightKitComponent* Kit() const;

    static constexpr const char* SoundsOnKey = "SoundsOn";
    static constexpr const char* StartedKey = "Started";
    static std::string EndKey(std::int32_t userIndex) { return std::to_string(userIndex) + "Ended"; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    template <class Body>
    void Guarded(const char* what, Body&& body);
    void SetText(const std::string& text);
    void RefuseStart(const std::string& reason);
    void WriteEndKey();
    bool RoomHas(const std::string& key) const;

    engine::Ref<engine::ui::Text> _connectionText;
    bool _launchCheckPassed = false;
    bool _startRefused = false;
    std::optional<bool> _isRobot;
    bool _playerTriesToResume = false;
    bool _gameEndedCalled = false;
    bool _updatingServer = false;
    bool _winningMessageShown = false;
    bool _waitingForOtherPlayer = false;
    double _otherPlayerCounter = 0;
    bool _close = false;
    std::string _text;
};
