#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/TaskHandle.h"
#include "engine/Vec3.h"
#include "kits/match3/Board.h"
#include "kits/match3/BoosterBar.h"
#include "kits/match3/ComboDetector.h"
#include "kits/match3/FxPool.h"
#include "kits/match3/GameConfiguration.h"
#include "kits/match3/GameState.h"
#include "kits/match3/GameUi.h"
#include "kits/match3/Level.h"
#include "kits/match3/MatchDetector.h"
#include "kits/match3/TilePool.h"
#include "kits/match3/Tiles.h"

namespace engine {
class GameObject;
class ObjectPool;
}  // namespace engine

class BoardScene;

// One player's match-3 board. Every device runs every player's board; the own one (isLocal) takes
// input, plays sounds and ends the game by its clock, the others replay their owners' moves. The
// position follows from the level, the fixed start seed and the shared refill seeds alone: the
// cells are the truth and the tweens only show them, so no animation step or frame rate changes
// where a board settles.
class GameBoard : public engine::Behaviour, public kit::match3::Board {
public:
    using Tile = kit::match3::Tile;
    static constexpr const char* TILE_TAG = "Tile";
    static constexpr int kStartSeed = 58;

    struct Swap {
        Tile* tileA = nullptr;
        Tile* tileB = nullptr;
    };
    enum class SwapDirection { Horizontal, Vertical };
    // A move as the board hands it on: the mover, its seconds left and the two cells.
    struct MoveMade {
        int player = 0;
        int time = 0;
        int xFrom = 0;
        int yFrom = 0;
        int xTo = 0;
        int yTo = 0;
    };

    GameBoard();

    bool Initialized = false;
    int testLevel = 1;
    bool isLocal = false;
    int playerId = 0;
    engine::Ref<BoardScene> gameScene;
    engine::Ref<kit::match3::GameUi> gameUi;
    engine::Ref<kit::match3::BoosterBar> boosterBar;
    engine::Ref<kit::match3::TilePool> tilePool;
    engine::Ref<kit::match3::FxPool> fxPool;
    engine::Ref<engine::GameObject> boardCenter;
    std::vector<std::string> gameSounds;

    kit::match3::Level level;
    kit::match3::GameState gameState;
    int currentLimit = 0;
    std::vector<Tile*> tiles;
    std::vector<engine::GameObject*> honeys, ices, syrups1, syrups2;
    std::vector<engine::Vec3> tilePositions;
    bool drag = false;
    Tile* selectedTile = nullptr;
    std::vector<Swap> possibleSwaps;
    float tileW = 0.0f;
    float tileH = 0.0f;
    Tile* lastSelectedTile = nullptr;
    int lastSelectedTileX = 0;
    int lastSelectedTileY = 0;
    kit::match3::CandyColor lastSelectedCandyColor = kit::match3::CandyColor::Blue;
    Tile* lastOtherSelectedTile = nullptr;
    int lastOtherSelectedTileX = 0;
    int lastOtherSelectedTileY = 0;
    kit::match3::CandyColor lastOtherSelectedCandyColor = kit::match3::CandyColor::Blue;
    kit::match3::GameConfiguration gameConfig;
    kit::match3::ComboDetector comboDetector;
    std::vector<Tile*> suggestedMatch;
    engine::TaskHandle suggestedMatchTask;
    engine::TaskHandle countdownTask;
    float animationTime = 0.25f;
    bool currentlyAwarding = false;
    bool inputLocked = false;
    // Set while the own player is disconnected; apart from inputLocked, which the cascades hold.
    bool connectionLocked = false;
    std::vector<kit::match3::CollectableType> eligibleCollectables;
    bool explodedChocolate = false;
    SwapDirection swapDirection = SwapDirection::Horizontal;
    bool currentlySwapping = false;
    kit::match3::HorizontalMatchDetector horizontalMatchDetector;
    kit::match3::VerticalMatchDetector verticalMatchDetector;
    kit::match3::TShapedMatchDetector tShapedMatchDetector;
    kit::match3::LShapedMatchDetector lShapedMatchDetector;
    int consecutiveCascades = 0;
    bool wasReset = false;
    bool ended = false;

    // Raised after every swap the own player makes, accepted or refused (the synchronisation sends it).
    engine::Event<const MoveMade&> OnMoveMade;
    // Raised when a loaded position has no possible swap: the other devices should send their boards.
    engine::Event<> OnAskForBoard;

    // Set-up.
    void InitializeObjectPools();
    // False when the level is missing or does not decode: the scene shows the error and leaves.
    bool LoadLevel(const std::optional<std::string>& json = std::nullopt);
    // Lays out the position; true when a swap is possible. Throws std::runtime_error, changing
    // nothing, when the level is missing or does not decode.
    bool ResetLevelData(const std::optional<std::string>& json = std::nullopt);
    Tile* CreateTileFromLevel(const kit::match3::LevelTile& levelTile, int x, int y);
    Tile* CreateTile(int x, int y, bool runtime);
    void SetTile(Tile* tile, int x, int y);
    void UpdateScore(int score);
    bool CurrentlyAwarding() const { return currentlyAwarding; }

    // Input, swaps and replay.
    void HandleInput();
    void AnimateMove(Tile* tile1, Tile* tile2);
    void PerformMove();
    // Refused (logged) when a cell lies off the board or the cells are not side neighbours.
    bool RecieveOnlineMove(int x, int y, int x2, int y2);
    std::vector<Swap> DetectPossibleSwaps();
    bool HasMatch(int x, int y) const;
    bool HasHorizontalMatch(int x, int y) const;
    bool HasVerticalMatch(int x, int y) const;
    void HighlightRandomMatch();
    std::vector<Tile*> GetTilesToHighlight(Tile* tile, int x, int y) const;
    void ClearSuggestedMatch();

    // Clock.
    void StartGame();
    void EndGame();
    void Continue();
    void UpdateLimitText();

    // Matches, gravity and refill.
    bool HandleMatches(bool isPlayerMatch);
    void DestroyElements(Tile* tile);
    void DestroySpecialBlocks(int x, int y, bool didAnySpecialCandyExplode);
    void DestroySpecialBlocksInternal(Tile* tile);
    void ApplyGravityInternal();
    bool CheckCollectables();
    void ExpandChocolate();
    void CreateSpawnParticles(engine::Vec3 position);

    // Boosters and award.
    void OnBoosterModeEnabled();
    void OnBoosterModeDisabled() {}
    void HandleBoosterInput(kit::match3::BuyBoosterButton& button);
    void HandleSwitchBoosterInput(kit::match3::BuyBoosterButton& button);
    // Takes one booster of the button's kind from the stored count; refused (false, nothing
    // stored) when there is none left.
    bool ConsumeBooster(kit::match3::BuyBoosterButton& button);
    int BoosterCount(kit::match3::BoosterType type) const;
    void AwardSpecialCandies();
    static bool IsNormalCandy(const Tile* tile) { return kit::match3::IsPlainCandy(tile); }
    static bool IsSpecialCandy(const Tile* tile) { return kit::match3::IsSpecialCandy(tile); }
    kit::match3::CandyColor GetRandomCandyColor();

    // kit::match3::Board.
    int Width() const override { return level.width; }
    int Height() const override { return level.height; }
    Tile* GetTile(int x, int y) const override;
    void ExplodeTile(Tile* tile, bool didAnySpecialCandyExplode) override;
    void ExplodeTileNonRecursive(Tile* tile) override;
    void ExplodeGeneratedTiles(std::vector<Tile*> genTiles) override;
    void ApplyGravity() override;
    void DiscardTile(Tile* tile) override;
    Tile* CreateHorizontalStripedTile(int x, int y, kit::match3::CandyColor color) override;
    Tile* CreateVerticalStripedTile(int x, int y, kit::match3::CandyColor color) override;
    Tile* CreateWrappedTile(int x, int y, kit::match3::CandyColor color) override;
    Tile* CreateColorBomb(int x, int y) override;
    Tile* CreateChocolate(int x, int y) override;

    // Whether the tile sits on its cell of this board.
    bool OnBoard(const Tile* tile) const;
    // Nothing moves and nothing waits to happen: no swap, gravity, award or pending explosion.
    bool IsQuiet() const { return !currentlySwapping && !inputLocked && !currentlyAwarding && _pendingTasks == 0; }
    bool IsHole(int x, int y) const;
    // The own player's input waits: a cascade, a swap or the award runs, or the connection is down.
    bool InputBusy() const;

protected:
    void OnDestroy() override;

private:
    engine::Task ApplyGravityAsync(float delay);
    engine::Task HighlightRandomMatchAsync();
    engine::Task RegenerateLevel();
    engine::Task StartCountdown();
    engine::Task ExplodeGeneratedTilesAsync(std::vector<Tile*> genTiles, std::vector<std::uint32_t> placements);
    engine::Task AwardSpecialCandiesAsync();

    void StartHint();
    void StopHint();
    // This board's tile under the pointer; none for anything else.
    Tile* TileAtPointer(bool logTag = false) const;
    bool OnIce(const Tile* tile) const;
    void Trigger(Tile* tile, const char* trigger) const;
    void Play(const char* sound) const;
    Tile* Take(engine::ObjectPool* pool, int x, int y);
    Tile* PlaceSpecial(engine::ObjectPool* pool, int x, int y);
    void ReturnToPool(engine::GameObject* object) const;
    void CountExploded(const Tile* tile);
    engine::ObjectPool* ExplosionPool(const Tile* tile) const;
    bool AnyChocolateLeft() const;
    // After a block has left the board: a chocolate holds back the growth until the board settles.
    void BlockDestroyed(kit::match3::SpecialBlockType type);
    void RefreshGoals();
    std::size_t Cell(int x, int y) const { return static_cast<std::size_t>(x + y * level.width); }
    double SteadyNow() const;

    engine::TaskHandle _regenerateTask;
    std::uint32_t _selectedPlacement = 0;
    int _pendingTasks = 0;
};
