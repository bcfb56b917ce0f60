/*
 * Drives a match from the player's side: each frame Update hands the pointer to the local board,
 * as a move or as a booster, but only between start and finish and with no popup open. Once the
 * clock is spent, CheckEndGame stops the board and starts the task that opens the waiting or the
 * result popup. Popups share one path: OpenPopup puts the name on the stack and shows the scene
 * object, CloseTopPopup takes it off again, and the stack decides whether input flows. A failure
 * goes through ShowErrorAndLeave, which exits a frame later.
 */
#include "client/brixel/GameScene.h"

#include <algorithm>
#include <string>

#include "client/brixel/BrixelSceneManager.h"
#include "client/brixel/GameBoard.h"
#include "client/brixel/LevelResultPopup.h"
#include "client/brixel/TimesUpPopup.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using kit::match3::BoosterType;

void GameScene::Start() {
    if (engine::ui::Button* button = pauseButton.Get())
        button->onClick.AddListener(*this, [this] { OnPauseButtonPressed(); });
    if (engine::ui::Button* button = quitButton.Get())
        button->onClick.AddListener(*this, [this] { OnQuitButtonPressed(); });
}

void GameScene::Update() {
    GameBoard* board = gameBoard.Get();
    if (!board || !gameStarted || gameFinished || !_popups.Empty()) return;
    // Booster mode also needs a booster type; without one the pointer still makes ordinary moves.
    if (!boosterMode || !currentBoosterButton) {
        board->HandleInput();
        return;
    }
    if (!board->boosterBar) return;
    kit::match3::BuyBoosterButton& button = board->boosterBar->Button(*currentBoosterButton);
    if (*currentBoosterButton == BoosterType::Switch) {
        board->HandleSwitchBoosterInput(button);
    } else {
        board->HandleBoosterInput(button);
    }
}

void GameScene::OpenPopup(std::string_view path, const PopupHandler& handler) {
    auto it = popupObjects.find(path);
    engine::GameObject* object = it != popupObjects.end() ? it->second.Get() : nullptr;
    if (!object) {
        // A passing notice of the board (a reshuffle, the award): kept, it would hold the input
        // forever, as nothing closes it.
        notices.emplace_back(path);
        return;
    }
    // From here until it is closed the stack is not empty, so Update passes the board no input.
    // The handler comes last and finds its popup already active.
    _popups.Open(path);
    object->SetActive(true);
    // Newest on top.
    object->SetAsLastSibling();
    if (handler) handler(*object);
}

bool GameScene::CloseTopPopup() {
    if (_popups.Empty()) return false;
    // Copied, because CloseTop changes the stack. The object is hidden only if no other entry for
    // its path is left open.
    const std::string top = _popups.Open().back();
    _popups.CloseTop();
    if (!_popups.IsOpen(top)) {
        auto it = popupObjects.find(top);
        if (engine::GameObject* object = it != popupObjects.end() ? it->second.Get() : nullptr) {
            object->SetActive(false);
        }
    }
    return true;
}

// Only the local board's clock counts, so a replayed board at zero ends nothing. EndGame sets
// gameFinished before the task starts, which makes further calls return at the first check until
// Continue or RestartGame clears it.
void GameScene::CheckEndGame() {
    if (gameFinished) return;
    GameBoard* board = gameBoard.Get();
    if (!board || !board->isLocal || board->currentLimit > 0) return;
    EndGame();
    StartTask(OpenNoMovesOrTimePopupAsync());
}

engine::Task GameScene::OpenNoMovesOrTimePopupAsync() {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    // A group game is one where the data manager exists and does not report VsComp, which includes
    // a missing InitGame. With VsComp, or with no manager at all, no verdict is awaited and the
    // result opens at once with the local score.
    const bool group = data && !(data->InitGame && data->InitGame->VsComp);
    if (group) {
        // Stays until the platform's verdict opens the result over it.
        OpenPopup(kWaitingPopup);
        co_await engine::Seconds(kWaitingSeconds);
        co_return;
    }
    GameBoard* board = gameBoard.Get();
    OpenWinLose({board ? board->gameState.score : 0}, {"Your score is"});
}

void GameScene::OpenWinLose(const std::vector<int>& scores, const std::vector<std::string>& names,
                            std::optional<GamesWinningStatus> verdict) {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    const char* path = data && data->isMobile ? kTimesUpPopupMobile : kTimesUpPopup;
    OpenPopup(path, [scores, names, verdict](engine::GameObject& popup) {
        if (auto* result = popup.GetComponent<TimesUpPopup>()) result->SetScores(scores, names, verdict);
    });
}

void GameScene::EndGame() {
    gameFinished = true;
    if (GameBoard* board = gameBoard.Get()) board->EndGame();
}

void GameScene::StartGame() {
    gameStarted = true;
    if (GameBoard* board = gameBoard.Get()) board->StartGame();
}

void GameScene::Continue() {
    gameFinished = false;
    if (GameBoard* board = gameBoard.Get()) board->Continue();
}

void GameScene::RestartGame() {
    gameStarted = false;
    gameFinished = false;
    GameBoard* board = gameBoard.Get();
    if (!board) return;
    try {
        // Throws without changing the board when the level cannot be loaded, so the scene's own
        // copy, which the win and lose popups read, is replaced only after success.
        board->ResetLevelData();
        level = board->level;
    } catch (const std::exception& e) {
        ShowErrorAndLeave(e.what());
    }
}

// Doubles as a back button: with a popup open it closes the newest, and only with none open does
// it show the settings.
void GameScene::OnPauseButtonPressed() {
    if (!CloseTopPopup()) OpenPopup(kSettingsPopup);
}

void GameScene::OnQuitButtonPressed() { OpenPopup(kExitPopup); }

void GameScene::ShowComplimentText(kit::match3::ComplimentType type) {
    if (gameFinished) return;
    compliments.push_back(type);
    // Indexed by the enum's value, so a further ComplimentType needs its word at the matching
    // place here.
    static constexpr const char* kWords[] = {"Good", "Super", "Yummy"};
    if (engine::ui::Text* text = complimentText.Get()) text->SetText(kWords[static_cast<int>(type)]);
}

void GameScene::SetOverlayOpacity(float value) {
    boosterOverlayOpacity = value;
    if (engine::GameObject* panel = ingameBoosterPanel.Get()) panel->SetActive(value > 0.0f);
    if (engine::ui::Text* text = ingameBoosterText.Get()) text->GetGameObject().SetActive(value > 0.0f);
}

void GameScene::EnableBoosterMode(BoosterType type) {
    boosterMode = true;
    currentBoosterButton = type;
    // The tween's callbacks hold a Ref and check it instead of capturing this, as the scene may be
    // gone before the fade ends. The blocking flag waits for the end of the 0.4 s fade-in.
    engine::Ref<GameScene> self = this;
    auto tween = engine::tween::Value<float>(0.0f, 1.0f, 0.4f, [self](float v) {
        if (GameScene* scene = self.Get()) scene->SetOverlayOpacity(v);
    });
    tween.OnComplete([self] {
        if (GameScene* scene = self.Get()) scene->boosterOverlayBlocks = true;
    });
    // Kept so that DisableBoosterMode can stop a fade-in still running; left alive, it would go on
    // raising the opacity against the fade-out.
    ingameBoosterBgTweenId = tween.Id();
    if (GameBoard* board = gameBoard.Get()) board->OnBoosterModeEnabled();
    const char* prompt = nullptr;
    switch (type) {
        case BoosterType::Lollipop:
            prompt = "Select a tile for the lollipop:";
            break;
        case BoosterType::Bomb:
            prompt = "Select a tile for the bomb:";
            break;
        case BoosterType::Switch:
            prompt = "Swap two tiles:";
            break;
        case BoosterType::ColorBomb:
            prompt = "Select a tile for the color bomb:";
            break;
    }
    if (engine::ui::Text* text = ingameBoosterText.Get(); text && prompt) text->SetText(prompt);
}

void GameScene::DisableBoosterMode() {
    // Update checks this flag first, so currentBoosterButton may keep its old type.
    boosterMode = false;
    engine::tween::Kill(ingameBoosterBgTweenId, false);
    engine::Ref<GameScene> self = this;
    engine::tween::Value<float>(1.0f, 0.0f, 0.2f, [self](float v) {
        if (GameScene* scene = self.Get()) scene->SetOverlayOpacity(v);
    }).OnComplete([self] {
        if (GameScene* scene = self.Get()) scene->boosterOverlayBlocks = false;
    });
    if (GameBoard* board = gameBoard.Get()) board->OnBoosterModeDisabled();
}

void GameScene::OpenWinPopup() {
    GameBoard* board = gameBoard.Get();
    const int score = board ? board->gameState.score : 0;
    OpenPopup(kWinPopup, [this, score](engine::GameObject& popup) {
        engine::Prefs& prefs = GetDevice().Prefs();
        const std::string starsKey = "level_stars_" + std::to_string(level.id);
        const std::string scoreKey = "level_score_" + std::to_string(level.id);
        const int stored = prefs.GetInt(starsKey, 0);
        int stars = 0;
        // Tested from score3 down, which takes the thresholds to rise from score1 to score3. With
        // 100, 200 and 300, a score of 250 gives 2 stars; if 3 are stored, 3 stay stored while the
        // popup shows 2.
        if (score >= level.score3) {
            stars = 3;
        } else if (score >= level.score2) {
            stars = 2;
        } else if (score >= level.score1) {
            stars = 1;
        }
        // A better earlier count is kept.
        if (stars > 0 && stars > stored) prefs.SetInt(starsKey, stars);
        shownStars = stars;
        if (prefs.GetInt(scoreKey, 0) < score) prefs.SetInt(scoreKey, score);
        if (auto* content = popup.GetComponent<LevelResultPopup>()) content->Show(level.id, score, Goals(), stars);
    });
}

std::vector<std::string> GameScene::Goals() const {
    GameBoard* board = gameBoard.Get();
    const kit::match3::GameUi* display = board ? board->gameUi.Get() : nullptr;
    return display ? display->goalTexts : std::vector<std::string>{};
}

void GameScene::OpenLosePopup() {
    GameBoard* board = gameBoard.Get();
    const int score = board ? board->gameState.score : 0;
    OpenPopup(kLosePopup, [this, score](engine::GameObject& popup) {
        if (auto* content = popup.GetComponent<LevelResultPopup>()) content->Show(level.id, score, Goals());
    });
}

void GameScene::ShowErrorAndLeave(const std::string& message) {
    errors.push_back(message);
    GetDevice().Log().Error("Brixel: " + message);
    if (engine::ui::Text* text = errorText.Get()) text->SetText("This game cannot go on: " + message);
    // Later errors are still recorded and replace the text, but an open popup is not opened again,
    // and _leavingAfterError, never cleared, lets only one exit start.
    if (!_popups.IsOpen(kErrorPopup)) OpenPopup(kErrorPopup);
    if (_leavingAfterError) return;
    _leavingAfterError = true;
    StartTask(LeaveAfterError());
}

engine::Task GameScene::LeaveAfterError() {
    // Never from where the failure was found: a board loaded for a room event fails inside the
    // room client's own callback, and leaving drops that client.
    co_await engine::NextFrame();
    // The game cannot be played on: given up, so that the platform settles it (a practice game
    // sends nothing).
    BrixelSceneManager::ExitGame(GetDevice(), true);
}
