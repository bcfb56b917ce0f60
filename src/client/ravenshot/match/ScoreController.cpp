/*
 * Turns match events into the score bar's cells and totals. Init builds the cell rows that the
 * game mode needs and then subscribes to the Observer; from there a score update goes through
 * OnScoreChanged into a cell and the shooter's PlayerInfo, and UpdatePlayerScores derives the
 * total texts and colours from those records. Draw repaints from that state and changes none of
 * it. Two orders exist side by side: the rows own the cells in screen order, while
 * _playerScoreItems and _enemyScoreItems point to the same cells in round order, so a round number
 * may index only the latter.
 */
#include "client/ravenshot/match/ScoreController.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/PlayerStats.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Ref.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
struct Slot {
    engine::Ref<ScoreController> instance;
};

// Without a match or a game mode this gives Endless, which the switches in Init and OnScoreChanged
// leave to their default branch: no cells are built and no score is written.
ModeType CurrentMode() {
    MatchInformation* match = MatchInformation::Instance();
    return match && match->GameMode ? match->GameMode->GetModeType() : ModeType::Endless;
}

// Cuts the fraction off instead of rounding: 27.9 becomes "27". Only the totals go through here; a
// cell keeps its decimals.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }
}  // namespace

ScoreController* ScoreController::Instance() { return engine::DeviceLocal<Slot>::Get().instance.Get(); }

void ScoreController::Awake() { engine::DeviceLocal<Slot>::Get().instance = this; }

void ScoreController::OnDestroy() {
    // The handlers capture this and share the key {this, 0}, so one call has to remove them before
    // the object goes.
    Observer::Unsubscribe({this, 0});
    // The slot is cleared only while it still names this object; a controller that has claimed it
    // since stays registered.
    if (Instance() == this) engine::DeviceLocal<Slot>::Get().instance = nullptr;
}

// Cells are built before the subscriptions are made, so the first event already finds its cell.
// Multiplayer gets two rows, Practice and Tutorial only the local one.
engine::Task ScoreController::Init(std::any) {
    engine::DeviceLocal<Slot>::Get().instance = this;
    switch (CurrentMode()) {
        case ModeType::Multiplayer:
            MultiplayerInit();
            break;
        case ModeType::Practice:
            SingleRowInit();
            UpdatePlayerScores();
            break;
        case ModeType::Tutorial:
            // Instance() can't be null here, because CurrentMode reports Tutorial only through an
            // existing match and mode. The cast still has to be checked: a mode of another class
            // may report that type, and is then left without the link.
            if (auto* tutorial = dynamic_cast<Tutorial*>(MatchInformation::Instance()->GameMode.get())) {
                tutorial->Scores = this;
            }
            SingleRowInit();
            break;
        default:
            break;
    }
    Observer::Subscribe(GameEvent::UpdateScores, {this, 0}, [this](const realtime::Value& v) { OnScoreChanged(v); });
    // Each match scene counts its own match, on the bus of that match.
    PlayerStats::Subscribe();
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0}, [this](const realtime::Value&) { OnGameOver(); });
    Observer::Subscribe(GameEvent::PlayerInitiating, {this, 0}, [this](const realtime::Value& v) {
        // An event whose value isn't a 32-bit integer is dropped without a message.
        if (const auto* id = v.TryGet<std::int32_t>()) OnPlayerChanged(*id);
    });
    co_await engine::NextFrame();
}

// Rows and pointer lists are cleared together, since the lists would otherwise point to freed
// cells. With 5 rounds and a spacing of 90, local round 0 ends up as _localRow[4] at x = 180, and
// enemy round 0 as _enemyRow[0] at x = -180.
void ScoreController::MultiplayerInit() {
    _localRow.clear();
    _enemyRow.clear();
    _playerScoreItems.clear();
    _enemyScoreItems.clear();
    for (int k = 0; k < MatchController::Rounds(); ++k) {
        _localRow.push_back(std::make_unique<ScoreItem>());
        _enemyRow.push_back(std::make_unique<ScoreItem>());
        _localRow.back()->Init();
        _enemyRow.back()->Init();
        // A borrowed pointer: the row owns the cell. It stays valid while the row grows, because
        // the cell is allocated on the heap and only its unique_ptr moves.
        _playerScoreItems.push_back(_localRow.back().get());
        _enemyScoreItems.push_back(_enemyRow.back().get());
    }
    // The two rows fill from opposite ends: the local round 0 is the last cell of its row.
    std::reverse(_playerScoreItems.begin(), _playerScoreItems.end());
    MakeViews();
    UpdatePlayerScores();
}

// The pointers keep the order of building, so here round 0 is the leftmost cell, unlike in the
// multiplayer local row.
void ScoreController::SingleRowInit() {
    _localRow.clear();
    _playerScoreItems.clear();
    for (int k = 0; k < MatchController::Rounds(); ++k) {
        _localRow.push_back(std::make_unique<ScoreItem>());
        _localRow.back()->Init();
        _playerScoreItems.push_back(_localRow.back().get());
    }
    MakeViews();
}

// Tells whether Players[0] is the player on this device. Offline that is taken as given; online a
// missing match, player or network player counts as no.
bool ScoreController::FirstIsLocal() const {
    MatchInformation* match = MatchInformation::Instance();
    if (!MainSceneManager::Online()) return true;
    return match && !match->Players.empty() && match->Players[0].AssosiatedNetworkPlayer &&
           match->Players[0].AssosiatedNetworkPlayer->isLocal;
}

// An index into Players that can be 1 even when the list is shorter, so the caller has to check
// the size first.
int ScoreController::LocalIndex() const { return FirstIsLocal() ? 0 : 1; }

// Offline the human is the local player and the AI the other one. An unknown id yields false and
// so falls to the enemy row.
bool ScoreController::IsLocal(std::int32_t playerId) const {
    MatchInformation* match = MatchInformation::Instance();
    const PlayerInfo* player = match ? match->GetPlayer(playerId) : nullptr;
    if (player == nullptr) return false;
    if (MainSceneManager::Online()) return player->AssosiatedNetworkPlayer && player->AssosiatedNetworkPlayer->isLocal;
    return !player->IsAI;
}

void ScoreController::OnPlayerChanged(std::int32_t id) {
    if (CurrentMode() == ModeType::Multiplayer) OnMultiplayerPlayerInitiating(id);
}

// Marks the current round's cell in the row of the player about to move. The decisive cells must
// be appended before the lookup: with 5 regular rounds the lists end at index 4, and index 5
// exists only after that.
void ScoreController::OnMultiplayerPlayerInitiating(std::int32_t id) {
    MatchInformation* match = MatchInformation::Instance();
    if (match && match->AdditionalRound && !_decisiveShown) AnimateAndInitDecisiveBars();
    auto& list = IsLocal(id) ? _playerScoreItems : _enemyScoreItems;
    const int round = MatchController::CurrentRound();
    if (round >= 0 && round < static_cast<int>(list.size())) list[static_cast<std::size_t>(round)]->SetMove();
    Draw();
}

// Must run once per match, which the caller ensures through _decisiveShown; a second run would
// append the same two cells again. SetAdditionalMove comes before any marker or score, as it
// decides how both are shown.
void ScoreController::AnimateAndInitDecisiveBars() {
    _decisiveLocal.Init();
    _decisiveLocal.SetAdditionalMove();
    _decisiveEnemy.Init();
    _decisiveEnemy.SetAdditionalMove();
    // Appended after the local list was reversed, so the decisive cell has index Rounds() in both
    // lists, whichever way the row is drawn.
    _playerScoreItems.push_back(&_decisiveLocal);
    _enemyScoreItems.push_back(&_decisiveEnemy);
    _decisiveShown = true;
    // The two decisive cells slide in from both sides, under each row's round 0 (the local row's
    // last cell, the other row's first).
    const float edge = 0.5f * static_cast<float>(_localRow.empty() ? 0 : _localRow.size() - 1) * CellSpacing;
    // With 5 cells, a spacing of 90 and a height of 60, the cells rest at (180, -70) and (-180,
    // -70).
    const float below = -(CellSize.y + 10.0f);
    if (LocalScoreTable) _decisiveLocalView = MakeView(*LocalScoreTable, "Decisive", {edge, below});
    if (EnemyScoreTable) _decisiveEnemyView = MakeView(*EnemyScoreTable, "Decisive", {-edge, below});
    for (auto [view, from] : {std::pair{&_decisiveLocalView, -1500.0f}, std::pair{&_decisiveEnemyView, 1500.0f}}) {
        // A row without its container got no view, so there is nothing to move.
        if (!view->Background) continue;
        engine::Transform& cell = view->Background->GetGameObject().GetTransform();
        // The resting place has to be read before the cell is shifted by 1500, as it is also where
        // the tween ends.
        const engine::Vec3 rest = cell.LocalPosition();
        cell.SetLocalPosition({rest.x + from, rest.y, rest.z});
        engine::tween::MoveLocalX(&cell, rest.x, 0.5f).SetTarget(this);
    }
    Draw();
}

// Views are made in row order, so view k belongs to row cell k and Draw can pair them by index.
void ScoreController::MakeViews() {
    _localViews.clear();
    _enemyViews.clear();
    const auto row = [this](engine::GameObject* table, std::size_t cells, std::vector<CellView>& views) {
        if (table == nullptr) return;
        // Centres the row on its container: 5 cells at a spacing of 90 start at -180 and end at
        // 180.
        const float first = -0.5f * static_cast<float>(cells - 1) * CellSpacing;
        for (std::size_t k = 0; k < cells; ++k) {
            views.push_back(
                MakeView(*table, "Cell" + std::to_string(k), {first + static_cast<float>(k) * CellSpacing, 0}));
        }
    };
    if (!_localRow.empty()) row(LocalScoreTable.Get(), _localRow.size(), _localViews);
    if (!_enemyRow.empty()) row(EnemyScoreTable.Get(), _enemyRow.size(), _enemyViews);
    Draw();
}

ScoreController::CellView ScoreController::MakeView(engine::GameObject& row, const std::string& name, engine::Vec2 at) {
    engine::RectTransform& rect = engine::RectTransform::Create(GetDevice(), name, &row);
    rect.SetSizeDelta(CellSize);
    rect.SetAnchoredPosition(at);
    CellView view;
    auto& background = rect.GetGameObject().AddComponent<engine::ui::Image>();
    // Neither the background nor the label takes part in raycasts, so the bar doesn't catch input
    // meant for what lies behind it.
    background.SetRaycastTarget(false);
    view.Background = &background;
    engine::RectTransform& label = engine::RectTransform::Create(GetDevice(), "Score", &rect.GetGameObject());
    label.SetSizeDelta(CellSize);
    auto& text = label.GetGameObject().AddComponent<engine::ui::Text>();
    text.SetRaycastTarget(false);
    text.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    view.Label = &text;
    return view;
}

// Repaints the whole bar, so callers needn't track what changed. Rows and views may differ in
// length, as when a container is missing, hence the double bound in the loops.
void ScoreController::Draw() {
    const auto paint = [this](const CellView& view, const ScoreItem& item) {
        if (!view.Background || !view.Label) return;
        engine::Color colour{0.2f, 0.2f, 0.22f, 0.6f};
        switch (item.Shown()) {
            case ScoreItem::Marker::Empty:
                break;
            case ScoreItem::Marker::Move:
                colour = {1.0f, 0.85f, 0.3f, 1.0f};
                break;
            case ScoreItem::Marker::AdditionalMove:
                colour = {1.0f, 0.55f, 0.2f, 1.0f};
                break;
            case ScoreItem::Marker::Score:
                // Every index but 0 maps to 1, which keeps the lookup inside the two colours even
                // for -1.
                colour = PlayerColors[item.ColourIndex() == 0 ? 0 : 1];
                break;
        }
        view.Background->SetColor(colour);
        view.Label->SetText(item.Text());
    };
    for (std::size_t k = 0; k < _localViews.size() && k < _localRow.size(); ++k) paint(_localViews[k], *_localRow[k]);
    for (std::size_t k = 0; k < _enemyViews.size() && k < _enemyRow.size(); ++k) paint(_enemyViews[k], *_enemyRow[k]);
    if (_decisiveShown) {
        paint(_decisiveLocalView, _decisiveLocal);
        paint(_decisiveEnemyView, _decisiveEnemy);
    }
    if (engine::ui::Text* total = LocalTotalScoreText.Get()) {
        // The tutorial shows no total, though its score is still counted in the player record.
        total->SetText(CurrentMode() == ModeType::Tutorial ? std::string() : _localTotal);
        total->SetColor(_localColour == 0 ? LeadingColors[0] : engine::Color::White());
    }
    if (engine::ui::Text* total = EnemyTotalScoreText.Get()) {
        total->SetText(_enemyTotal);
        // The flag is the index into LeadingColors, so the enemy's leading value is 1, where the
        // local one is 0.
        total->SetColor(_enemyColour == 1 ? LeadingColors[1] : engine::Color::White());
    }
}

// Expects an array of exactly three values: shooter is local (bool), round (int32), score (float).
// {true, 2, 9.5} writes 9.5 into the local player's round 2. A wrong length or type leaves a
// pointer null and the update is dropped as a whole.
void ScoreController::OnScoreChanged(const realtime::Value& content) {
    const auto* parts = content.TryGet<realtime::Array>();
    const bool* local = parts && parts->size() == 3 ? (*parts)[0].TryGet<bool>() : nullptr;
    const auto* round = parts && parts->size() == 3 ? (*parts)[1].TryGet<std::int32_t>() : nullptr;
    const float* raw = parts && parts->size() == 3 ? (*parts)[2].TryGet<float>() : nullptr;
    // Infinity or NaN has to stop here: once added to CurrentScore, it would spoil the total for
    // the rest of the match.
    if (!local || !round || !raw || !std::isfinite(*raw)) {
        GetDevice().Log().Warning("a score update without shooter, round and score is ignored");
        return;
    }
    // Negative scores count as 0; a negative zero is caught as well and so can't be printed as
    // "-0".
    const float score = *raw <= 0 ? 0.0f : *raw;
    switch (CurrentMode()) {
        case ModeType::Multiplayer:
            ProcessMultiplayerScores(*local, *round, score);
            break;
        case ModeType::Practice:
            ProcessSingleScores(*round, score, true);
            break;
        case ModeType::Tutorial:
            ProcessSingleScores(*round, score, false);
            break;
        default:
            break;
    }
}

// A round without a cell only costs the display: the warning is logged and the score still reaches
// the player record.
void ScoreController::ProcessMultiplayerScores(bool local, int round, float score) {
    auto& list = local ? _playerScoreItems : _enemyScoreItems;
    if (round >= 0 && round < static_cast<int>(list.size())) {
        list[static_cast<std::size_t>(round)]->SetScore(score, local);
    } else {
        GetDevice().Log().Warning("a score for round " + std::to_string(round) + " has no cell");
    }
    MatchInformation* match = MatchInformation::Instance();
    if (match == nullptr || match->Players.size() < 2) return;
    // Equal flags pick Players[0], different ones Players[1]. If the local player is second, a
    // local shot gives true == false, so index 1, and the opponent's shot gives false == false, so
    // index 0.
    PlayerInfo& shooter = match->Players[local == FirstIsLocal() ? 0 : 1];
    if (match->AdditionalRound) {
        // The decisive shot is stored apart and replaces the former value, so the totals don't
        // move in the additional round.
        shooter.DecisiveShot = score;
    } else {
        shooter.CurrentScore += score;
    }
    UpdatePlayerScores();
}

// Both single-row modes credit Players[0] and use the local colour. A round out of range is
// skipped without a warning, but its score still counts.
void ScoreController::ProcessSingleScores(int round, float score, bool refresh) {
    if (round >= 0 && round < static_cast<int>(_playerScoreItems.size())) {
        _playerScoreItems[static_cast<std::size_t>(round)]->SetScore(score, true);
    }
    MatchInformation* match = MatchInformation::Instance();
    if (match && !match->Players.empty()) match->Players[0].CurrentScore += score;
    if (refresh) UpdatePlayerScores();
    // Needed when refresh is false, or when UpdatePlayerScores returned early for lack of players.
    Draw();
}

void ScoreController::UpdatePlayerScores() {
    MatchInformation* match = MatchInformation::Instance();
    if (match == nullptr || match->Players.empty()) return;
    // With one player the index is forced to 0, because LocalIndex could give 1.
    const std::size_t i = match->Players.size() > 1 ? static_cast<std::size_t>(LocalIndex()) : 0;
    _localTotal = Whole(match->Players[i].CurrentScore);
    if (match->GameMode && !match->GameMode->IsSinglePlayer && match->Players.size() >= 2) {
        const PlayerInfo& mine = match->Players[i];
        const PlayerInfo& theirs = match->Players[1 - i];
        _enemyTotal = Whole(theirs.CurrentScore);
        // Compares the full values, not the shown ones: 27.9 against 27.2 reads 27 to 27, yet the
        // first is coloured as leading. On a tie both flags are -1 and both totals white.
        _localColour = mine.CurrentScore > theirs.CurrentScore ? 0 : -1;
        _enemyColour = theirs.CurrentScore > mine.CurrentScore ? 1 : -1;
    }
    Draw();
}

// Covers the current round too: in round 2 of 5 the length is min(5, 3) = 3, so rounds 0 to 2. The
// cap at Rounds() keeps the decisive shot out.
realtime::FloatArray ScoreController::GetPlayerScores(bool local) const {
    const auto& list = local ? _playerScoreItems : _enemyScoreItems;
    const int length = std::min(MatchController::Rounds(), MatchController::CurrentRound() + 1);
    realtime::FloatArray out;
    for (int k = 0; k < length && k < static_cast<int>(list.size()); ++k) {
        out.push_back(list[static_cast<std::size_t>(k)]->GetScore());
    }
    return out;
}

// Rebuilds a row from a list of scores. A 0 may be a miss or a shot not yet fired, so it is
// trusted only for rounds before the current one, or when the second player is moving and the
// first has therefore shot. In round 2 with the first player moving, {9, 0, 0} fills rounds 0 and
// 1 and leaves round 2 empty.
void ScoreController::SetPlayerScores(const realtime::FloatArray& scores, bool local) {
    auto& list = local ? _playerScoreItems : _enemyScoreItems;
    const auto& ids = MatchController::PlayerIds();
    const bool secondMoving = ids.size() > 1 && MatchController::ActivePlayerID() == ids[1];
    for (std::size_t k = 0; k < list.size(); ++k) {
        list[k]->Init();
        if (k < scores.size() &&
            (static_cast<int>(k) < MatchController::CurrentRound() || scores[k] != 0 || secondMoving)) {
            list[k]->SetScore(scores[k], local);
        }
    }
    // The loop wiped the marker of the move being played, so it is set again once the scores are
    // in.
    if (MatchController::CurrentRound() < MatchController::Rounds()) {
        OnMultiplayerPlayerInitiating(MatchController::ActivePlayerID());
    }
    Draw();
}

namespace {
// Maps a turn slot to this device's player by actor number. An exception from GetLocalPlayer
// counts as "not local", as does a slot with no id.
bool IdIsLocalPlayer(std::size_t k) {
    MatchInformation* match = MatchInformation::Instance();
    const auto& ids = MatchController::PlayerIds();
    if (match == nullptr || k >= ids.size()) return false;
    try {
        const PlayerInfo& local = match->GetLocalPlayer();
        return local.AssosiatedNetworkPlayer && local.AssosiatedNetworkPlayer->actorNumber == ids[k];
    } catch (const std::exception&) {
        return false;
    }
}

// Sets the total instead of adding to it, so applying the same list twice doesn't count it double.
void WriteTotal(std::size_t k, const realtime::FloatArray& scores) {
    MatchInformation* match = MatchInformation::Instance();
    const auto& ids = MatchController::PlayerIds();
    if (match == nullptr || k >= ids.size()) return;
    float sum = 0;
    for (float s : scores) sum += s;
    // The player of that turn slot, whichever entry of Players it is.
    if (PlayerInfo* player = match->GetPlayer(ids[k])) player->CurrentScore = sum;
}
}  // namespace

realtime::FloatArray ScoreController::GetFirstPlayerScores() const { return GetPlayerScores(IdIsLocalPlayer(0)); }
realtime::FloatArray ScoreController::GetSecondPlayerScores() const { return GetPlayerScores(IdIsLocalPlayer(1)); }

// The record must be written before UpdatePlayerScores, which takes the total from it and not from
// the cells.
void ScoreController::SetFirstPlayerScores(const realtime::FloatArray& scores) {
    SetPlayerScores(scores, IdIsLocalPlayer(0));
    WriteTotal(0, scores);
    UpdatePlayerScores();
}

void ScoreController::SetSecondPlayerScores(const realtime::FloatArray& scores) {
    SetPlayerScores(scores, IdIsLocalPlayer(1));
    WriteTotal(1, scores);
    UpdatePlayerScores();
}

// The two sides are read one round apart: in round 3 the local result comes from index 3 and the
// other player's from index 2. Out of range, as for the other player in round 0, the result is 0.
float ScoreController::GetCurrentRoundResult(bool localPlayer) const {
    const auto& list = localPlayer ? _playerScoreItems : _enemyScoreItems;
    const int index = MatchController::CurrentRound() - (localPlayer ? 0 : 1);
    if (index < 0 || index >= static_cast<int>(list.size())) return 0;
    return list[static_cast<std::size_t>(index)]->GetScore();
}

// What is passed on depends on the mode: both cell lists, local first, for Multiplayer, one list
// for Practice, the bare total for Tutorial. The lists are in round order, end with the decisive
// cells if those were shown, and point to cells this controller still owns.
void ScoreController::OnGameOver() {
    MatchInformation* match = MatchInformation::Instance();
    if (match == nullptr || !match->GameMode) return;
    // An exception from the mode is logged here and doesn't travel on into the event dispatch.
    try {
        switch (match->GameMode->GetModeType()) {
            case ModeType::Multiplayer:
                match->GameMode->OnGameFinished(
                    std::vector<std::vector<ScoreItem*>>{_playerScoreItems, _enemyScoreItems});
                break;
            case ModeType::Practice:
                match->GameMode->OnGameFinished(std::vector<std::vector<ScoreItem*>>{_playerScoreItems});
                break;
            case ModeType::Tutorial:
                if (!match->Players.empty()) match->GameMode->OnGameFinished(match->Players[0].CurrentScore);
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("the match result could not be announced: ") + e.what());
    }
}
