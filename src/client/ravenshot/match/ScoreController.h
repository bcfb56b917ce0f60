#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/app/Initializable.h"
#include "client/ravenshot/match/ScoreItem.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "realtime/Value.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The score bar: a row of cells per player (one per round), the decisive cells, the totals with
// the leader's colour. It writes every shot's score into the shooter's cell and player record.
class ScoreController : public Initializable {
public:
    static ScoreController* Instance();

    // Scene data: the rows' containers (cells are made in them, laid out left to right in the
    // order made) and the totals. Without them the bar is kept but not drawn.
    engine::Ref<engine::GameObject> LocalScoreTable;
    engine::Ref<engine::GameObject> EnemyScoreTable;
    engine::Ref<engine::ui::Text> LocalTotalScoreText;
    engine::Ref<engine::ui::Text> EnemyTotalScoreText;
    // [0] the local player's, [1] the other's: the cells' scores, and the total that leads.
    std::array<engine::Color, 2> PlayerColors{engine::Color(0.25f, 0.6f, 1.0f), engine::Color(0.82f, 0.27f, 0.27f)};
    std::array<engine::Color, 2> LeadingColors{engine::Color(0.25f, 0.6f, 1.0f), engine::Color(0.82f, 0.27f, 0.27f)};
    engine::Vec2 CellSize{80.0f, 60.0f};
    float CellSpacing = 90.0f;
    // What a drawn cell shows: its text and its colour.
    struct CellView {
        engine::Ref<engine::ui::Image> Background;
        engine::Ref<engine::ui::Text> Label;
    };
    const std::vector<CellView>& LocalViews() const { return _localViews; }
    const std::vector<CellView>& EnemyViews() const { return _enemyViews; }

    engine::Task Init(std::any arg) override;

    // Regular scores of PlayerIds[0] (first) and [1] (second), rounds 0 to CurrentRound.
    realtime::FloatArray GetFirstPlayerScores() const;
    realtime::FloatArray GetSecondPlayerScores() const;
    void SetFirstPlayerScores(const realtime::FloatArray& scores);
    void SetSecondPlayerScores(const realtime::FloatArray& scores);
    realtime::FloatArray GetPlayerScores(bool local) const;
    void SetPlayerScores(const realtime::FloatArray& scores, bool local);
    float GetCurrentRoundResult(bool localPlayer) const;
    void UpdatePlayerScores();

    void OnScoreChanged(const realtime::Value& content);
    void OnPlayerChanged(std::int32_t id);
    void OnGameOver();

    const std::vector<ScoreItem*>& LocalCells() const { return _playerScoreItems; }
    const std::vector<ScoreItem*>& EnemyCells() const { return _enemyScoreItems; }
    // Cells in the order they were made in the local row (round 0 last).
    const std::vector<std::unique_ptr<ScoreItem>>& LocalRow() const { return _localRow; }
    const ScoreItem& DecisiveLocal() const { return _decisiveLocal; }
    bool DecisiveShown() const { return _decisiveShown; }
    const std::string& LocalTotalText() const { return _localTotal; }
    const std::string& EnemyTotalText() const { return _enemyTotal; }
    // 0 leading colour, -1 white.
    int LocalTotalColour() const { return _localColour; }
    int EnemyTotalColour() const { return _enemyColour; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MultiplayerInit();
    void SingleRowInit();
    void OnMultiplayerPlayerInitiating(std::int32_t id);
    void AnimateAndInitDecisiveBars();
    void ProcessMultiplayerScores(bool local, int round, float score);
    void ProcessSingleScores(int round, float score, bool refresh);
    bool FirstIsLocal() const;
    int LocalIndex() const;
    bool IsLocal(std::int32_t playerId) const;
    // Draws the bar from the cells and totals; nothing without the scene's rows.
    void Draw();
    void MakeViews();
    CellView MakeView(engine::GameObject& row, const std::string& name, engine::Vec2 at);

    std::vector<CellView> _localViews;
    std::vector<CellView> _enemyViews;
    CellView _decisiveLocalView;
    CellView _decisiveEnemyView;

    std::vector<std::unique_ptr<ScoreItem>> _localRow;
    std::vector<std::unique_ptr<ScoreItem>> _enemyRow;
    std::vector<ScoreItem*> _playerScoreItems;
    std::vector<ScoreItem*> _enemyScoreItems;
    ScoreItem _decisiveLocal;
    ScoreItem _decisiveEnemy;
    bool _decisiveShown = false;
    std::string _localTotal;
    std::string _enemyTotal;
    int _localColour = -1;
    int _enemyColour = -1;
};
