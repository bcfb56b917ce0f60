/*
 * Runs one player's match-3 board: builds it from a level, takes swaps from the pointer or from a
 * remote move, and resolves them until the board settles. A swap changes the cells at once while
 * tweens show it; on landing, HandleMatches explodes tiles, may make a special one and starts
 * ApplyGravityAsync, which drops and refills the columns and calls HandleMatches again until
 * nothing matches. The tiles list, row by row, holds the position, and each placed tile's own x
 * and y must agree with it. The level must be built before a game starts, and the lock, swap and
 * award flags hold input back meanwhile.
 */
#include "client/brixel/GameBoard.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "client/brixel/BoardScene.h"
#include "client/brixel/RandomSeed.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Animator.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "kits/match3/Booster.h"
#include "kits/match3/LevelJson.h"
#include "kits/match3/SoundPlayer.h"

using namespace kit::match3;

namespace {

// Counts a running task of the board for as long as its frame lives, stopped tasks included.
class Pending {
public:
    explicit Pending(int& count) : _count(count) { ++_count; }
    // A copy would lower the count a second time without having raised it.
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;
    ~Pending() { --_count; }

private:
    // Refers to the board's own counter, so a task frame holding this must not outlive the board.
    int& _count;
};

// True for cells one step apart along one axis: 2,3 and 2,4 give 0 + 1 = 1, while a diagonal gives
// 2 and the same cell 0.
bool SideNeighbours(int x, int y, int x2, int y2) {
    const int dx = std::abs(x - x2);
    const int dy = std::abs(y - y2);
    return dx + dy == 1;
}

}  // namespace

GameBoard::GameBoard() = default;

// ---- set-up ------------------------------------------------------------------------------------

void GameBoard::InitializeObjectPools() {
    Initialized = true;
    if (tilePool) {
        for (auto* pool : tilePool->All()) pool->Initialize();
    }
    if (fxPool) {
        for (auto* pool : fxPool->All()) pool->Initialize();
    }
}

// A configuration that does not load is logged and the previous one stays in use; a level that
// cannot be built is reported through the scene and gives false. A board without a possible swap
// still counts as loaded, but OnAskForBoard is raised for it.
bool GameBoard::LoadLevel(const std::optional<std::string>& json) {
    std::string error;
    if (auto config = GameConfiguration::Load(GetDevice().Resources(), &error)) {
        gameConfig = *config;
    } else {
        GetDevice().Log().Error(error);
    }
    bool anySwap = false;
    try {
        anySwap = ResetLevelData(json);
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("Board of player ") + std::to_string(playerId) + " not built: " + e.what());
        if (gameScene) gameScene->ShowErrorAndLeave(e.what());
        return false;
    }
    if (!anySwap) OnAskForBoard.Raise();
    return true;
}

// Builds the whole position from the given level text, or from a numbered level file when there is
// none, and returns whether it offers any matching swap. Throws std::runtime_error for a missing
// or undecodable level, which LoadLevel catches.
bool GameBoard::ResetLevelData(const std::optional<std::string>& json) {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    // The level first: a text or file that does not decode must leave the position as it was.
    std::string error;
    std::optional<Level> loaded;
    if (json) {
        loaded = LevelJson::Read(*json, &error);
    } else {
        // testLevel serves only when the platform's start data names no level; otherwise its first
        // instruction is the level number.
        int number = testLevel;
        if (data && data->InitGame && !data->InitGame->GameInstructions.empty()) {
            number = data->InitGame->GameInstructions[0];
        }
        const std::string path = "BrixelLevels/" + std::to_string(number);
        auto text = GetDevice().Resources().LoadText(path);
        if (!text) throw std::runtime_error("level \"" + path + "\" is missing");
        loaded = LevelJson::Read(*text, &error);
    }
    if (!loaded) throw std::runtime_error(error);

    // With no data manager or no current user the board counts as the player's own. Swaps then
    // take 0.25 and falls, at twice that, 0.5; on another player's board they take 0.15 and 0.3.
    const bool own = !data || !data->CurrentUser || data->CurrentUser->Index == playerId;
    animationTime = own ? 0.25f : 0.15f;
    // Seeded before the first cell is drawn, so that the random cells of one level come out the
    // same on each build.
    engine::Random::Of(GetDevice()).InitState(kStartSeed);

    level = std::move(*loaded);
    // The limit written in the level is not used: the game is timed, with the platform's play time
    // or 60 without start data.
    level.limitType = LimitType::Time;
    level.limit = data && data->InitGame ? data->InitGame->MaxPlayTimeSeconds : 60;
    if (boosterBar) boosterBar->SetData(level, GetDevice().Prefs());

    // Hint and regeneration hold on to tiles of the old position, so they end before the pools
    // take those tiles back.
    StopHint();
    ClearSuggestedMatch();
    if (_regenerateTask.Running()) StopTask(_regenerateTask);

    const std::size_t cells = static_cast<std::size_t>(level.CellCount());
    for (auto* list : {&honeys, &ices, &syrups1, &syrups2}) {
        list->clear();
        list->reserve(cells);
    }
    tiles.clear();
    tiles.reserve(cells);

    // One entry for each fruit the goals ask for: an amount of 2 gives two entries. The ones the
    // level itself places are struck off below, and CreateTile draws the rest from here during
    // refills.
    eligibleCollectables.clear();
    for (const Goal& goal : level.goals) {
        if (goal.kind != Goal::Kind::CollectCollectable) continue;
        for (int i = 0; i < goal.amount; ++i) eligibleCollectables.push_back(goal.collectableType);
    }
    // A position given as text leaves the remaining time as it is; only a level file starts it
    // afresh.
    if (!json) currentLimit = level.limit;

    currentlyAwarding = false;
    consecutiveCascades = 0;
    explodedChocolate = false;
    selectedTile = nullptr;
    lastSelectedTile = lastOtherSelectedTile = nullptr;
    gameState.Reset();
    if (gameUi) {
        gameUi->SetLimitType(level.limitType);
        gameUi->SetLimit(level.limit);
        gameUi->SetProgressMarks(level.score1, level.score2, level.score3);
        gameUi->SetGoals(level.goals, gameState);
    }
    // Adds nothing, but puts the reset score on display.
    UpdateScore(0);

    // Everything still out goes back before the new cells draw from the same pools.
    if (tilePool) {
        for (auto* pool : tilePool->All()) pool->Reset();
    }
    if (fxPool) {
        for (auto* pool : fxPool->All()) pool->Reset();
        fxPool->ForgetLive();
    }
    tilePositions.clear();
    possibleSwaps.clear();

    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            Tile* tile = CreateTileFromLevel(level.At(x, y), x, y);
            if (tile) {
                auto* sprite = tile->GetComponent<engine::SpriteRenderer>();
                const engine::Vec3 size = sprite ? sprite->SpriteBounds().size : engine::Vec3::One();
                // The first tile with a width sets the cell width, which later builds keep; other
                // tiles are scaled to it. With a cell width of 1.2, a sprite 1.5 wide gets the
                // scale 1.2 / 1.5 = 0.8.
                if (tileW == 0.0f) {
                    tileW = size.x;
                } else if (size.x > 0.0f) {
                    tile->GetGameObject().GetTransform().SetLocalScale(engine::Vec3::One() * (tileW / size.x));
                }
                if (tileH == 0.0f) tileH = size.y;
                if (auto* fruit = dynamic_cast<Collectable*>(tile)) {
                    auto it = std::find(eligibleCollectables.begin(), eligibleCollectables.end(), fruit->type);
                    if (it != eligibleCollectables.end()) eligibleCollectables.erase(it);
                }
            }
            // Null is pushed too, for holes and cells without a tile, so that the index stays the
            // cell number.
            tiles.push_back(tile);
        }
    }

    const engine::Vec3 center = boardCenter ? boardCenter->GetTransform().Position() : engine::Vec3::Zero();
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // Centres the board on the middle of its outer cells: at width 5 and tileW 1, column 0
            // lies at centre - 2 and column 4 at centre + 2. Rows count downwards, so row 0 gets
            // the highest y.
            const engine::Vec3 at(center.x + tileW * x - tileW * (level.width - 1) * 0.5f,
                                  center.y + tileH * (level.height - 1) * 0.5f - tileH * y, 0.0f);
            tilePositions.push_back(at);
            if (Tile* tile = tiles[Cell(x, y)]) tile->GetGameObject().GetTransform().SetPosition(at);
            if (level.At(x, y).kind != LevelTile::Kind::Hole && tilePool) {
                engine::ObjectPool* pool = (x + y) % 2 == 0 ? tilePool->darkBackground : tilePool->lightBackground;
                if (engine::GameObject* cell = pool ? pool->GetObject() : nullptr) {
                    cell->GetTransform().SetPosition(at);
                    // Multiplies the scale the background cell already has, so it must happen on
                    // the first build only: a cell that kept its scale in the pool would go from
                    // 0.8 to 0.64 at tileW 1.
                    if (!wasReset)
                        cell->GetTransform().SetLocalScale(cell->GetTransform().LocalScale() * (tileW * 0.8f));
                }
            }
        }
    }
    wasReset = true;

    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const ElementType element = level.At(x, y).elementType;
            engine::GameObject* layer = nullptr;
            if (element != ElementType::None && tilePool) {
                engine::ObjectPool* pool = tilePool->layers[static_cast<std::size_t>(element)];
                layer = pool ? pool->GetObject() : nullptr;
                if (layer) {
                    layer->GetTransform().SetPosition(tilePositions[Cell(x, y)]);
                    layer->GetTransform().SetLocalScale(engine::Vec3::One());
                    if (auto* sprite = layer->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(-1);
                }
            }
            // Each of the four lists gets an entry for this cell, null where its element is
            // absent, so that all of them share the cell index with tiles.
            honeys.push_back(element == ElementType::Honey ? layer : nullptr);
            ices.push_back(element == ElementType::Ice ? layer : nullptr);
            syrups1.push_back(element == ElementType::Syrup1 ? layer : nullptr);
            syrups2.push_back(element == ElementType::Syrup2 ? layer : nullptr);
        }
    }

    possibleSwaps = DetectPossibleSwaps();
    return !possibleSwaps.empty();
}

// Takes an object out of the pool and gives it its board and cell, but neither moves it nor enters
// it in tiles; that is left to the caller. A missing pool, object or tile component is logged and
// gives null, and an object without the component goes straight back.
GameBoard::Tile* GameBoard::Take(engine::ObjectPool* pool, int x, int y) {
    engine::GameObject* object = pool ? pool->GetObject() : nullptr;
    Tile* tile = object ? object->GetComponent<Tile>() : nullptr;
    if (!tile) {
        GetDevice().Log().Error("Board of player " + std::to_string(playerId) + ": no tile for cell " +
                                std::to_string(x) + "," + std::to_string(y));
        if (object) pool->ReturnObject(object);
        return nullptr;
    }
    // A tween from the object's last time out must not carry it off its new cell.
    engine::tween::Kill(&object->GetTransform());
    tile->board = this;
    tile->x = x;
    tile->y = y;
    return tile;
}

GameBoard::Tile* GameBoard::CreateTileFromLevel(const LevelTile& levelTile, int x, int y) {
    if (!tilePool) return nullptr;
    switch (levelTile.kind) {
        case LevelTile::Kind::Candy:
            if (levelTile.type == static_cast<int>(CandyType::RandomCandy)) return CreateTile(x, y, false);
            return Take(tilePool->candies[static_cast<std::size_t>(levelTile.type)], x, y);
        case LevelTile::Kind::SpecialCandy: {
            const int t = levelTile.type;
            if (t == static_cast<int>(SpecialCandyType::ColorBomb)) return Take(tilePool->colorBomb, x, y);
            // Apart from the colour bomb, special candies are numbered in runs of six, and the
            // offset within the run picks the pool: 8 is the vertical striped pool 8 - 6 = 2, and
            // 3 the horizontal striped pool 3.
            if (t < 6) return Take(tilePool->horizontalStriped[static_cast<std::size_t>(t)], x, y);
            if (t < 12) return Take(tilePool->verticalStriped[static_cast<std::size_t>(t - 6)], x, y);
            return Take(tilePool->wrapped[static_cast<std::size_t>(t - 12)], x, y);
        }
        case LevelTile::Kind::SpecialBlock:
            return Take(tilePool->blocks[static_cast<std::size_t>(levelTile.type)], x, y);
        case LevelTile::Kind::Collectable:
            return Take(tilePool->collectables[static_cast<std::size_t>(levelTile.type)], x, y);
        // A hole, like any kind not handled above, has no tile.
        default:
            return nullptr;
    }
}

// Draws a new tile for a cell. runtime marks a refill during play: the random seed is first set
// for this player and cell, and an owed collectable may come instead of a candy. The order of the
// draws is part of the result, so an added or moved draw changes what a given seed produces.
GameBoard::Tile* GameBoard::CreateTile(int x, int y, bool runtime) {
    engine::Random& random = engine::Random::Of(GetDevice());
    if (runtime) {
        if (Brixel::RandomSeed* seeds = Brixel::RandomSeed::instance(GetDevice())) seeds->SetSeed(playerId, x, y);
    }
    std::vector<CandyColor> candidates = level.availableColors;
    // Drops a colour that would complete a line with the two tiles to the left or the two above:
    // after red, red in the row, red is not drawn. Tiles to the right and below are not looked at,
    // so a refill can still make a match, which the next HandleMatches finds.
    auto exclude = [&](const Tile* a, const Tile* b) {
        if (!SameColor(a, b)) return;
        auto it = std::find(candidates.begin(), candidates.end(), AsCandy(a)->color);
        if (it != candidates.end()) candidates.erase(it);
    };
    exclude(GetTile(x - 1, y), GetTile(x - 2, y));
    exclude(GetTile(x, y - 1), GetTile(x, y - 2));
    // A level of one or two colours can be left with none: any of its colours is then as good.
    if (candidates.empty()) candidates = level.availableColors;

    if (runtime && !eligibleCollectables.empty()) {
        const int r = random.Range(0, 100);
        if (r <= level.collectableChance) {
            const int i = random.Range(0, static_cast<int>(eligibleCollectables.size()));
            const CollectableType type = eligibleCollectables[static_cast<std::size_t>(i)];
            // Struck off as soon as it is drawn, so that one entry yields at most one fruit.
            eligibleCollectables.erase(eligibleCollectables.begin() + i);
            return tilePool ? Take(tilePool->collectables[static_cast<std::size_t>(type)], x, y) : nullptr;
        }
    }
    const int i = random.Range(0, static_cast<int>(candidates.size()));
    const CandyColor color = candidates[static_cast<std::size_t>(i)];
    return tilePool ? Take(tilePool->candies[static_cast<std::size_t>(color)], x, y) : nullptr;
}

GameBoard::Tile* GameBoard::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= level.width || y >= level.height) return nullptr;
    const std::size_t cell = Cell(x, y);
    // While a level is being built the list is still growing, and a cell not reached yet reads as
    // empty. CreateTile relies on that.
    return cell < tiles.size() ? tiles[cell] : nullptr;
}

void GameBoard::SetTile(Tile* tile, int x, int y) {
    if (x < 0 || y < 0 || x >= level.width || y >= level.height) return;
    const std::size_t cell = Cell(x, y);
    if (cell < tiles.size()) tiles[cell] = tile;
}

bool GameBoard::IsHole(int x, int y) const {
    return level.Contains(x, y) && level.At(x, y).kind == LevelTile::Kind::Hole;
}

// The tile's own fields are not enough: they can be left over from before it went back to its
// pool. Only when its cell holds this very tile is it in play.
bool GameBoard::OnBoard(const Tile* tile) const {
    return tile && tile->board == this && GetTile(tile->x, tile->y) == tile;
}

// The end of the game is checked before the points are added, so points that arrive once the scene
// is finished no longer count. A score of 0 serves to refresh the display.
void GameBoard::UpdateScore(int score) {
    if (gameScene) gameScene->CheckEndGame();
    if (!gameScene || !gameScene->IsFinished()) gameState.score += score;
    if (gameUi) {
        gameUi->SetScore(gameState.score);
        gameUi->SetProgress(gameState.score);
    }
}

void GameBoard::OnDestroy() { SoundPlayer::Of(GetDevice()).RemoveSounds(gameSounds); }

// ---- helpers -----------------------------------------------------------------------------------

void GameBoard::Trigger(Tile* tile, const char* trigger) const {
    // Callers may hold tiles that have since left the board, so one that is null or inactive is
    // passed over.
    if (!tile || !tile->GetGameObject().ActiveInHierarchy()) return;
    if (auto* animator = tile->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

void GameBoard::Play(const char* sound) const {
    // Only the local player's board is heard.
    if (isLocal) SoundPlayer::Of(GetDevice()).PlaySound(sound);
}

void GameBoard::ReturnToPool(engine::GameObject* object) const {
    if (object) engine::ObjectPool::Return(object);
}

double GameBoard::SteadyNow() const { return GetDevice().Time().UnscaledTime(); }

void GameBoard::StartHint() {
    StopHint();
    suggestedMatchTask = StartTask(HighlightRandomMatchAsync());
}

void GameBoard::StopHint() {
    if (suggestedMatchTask.Running()) StopTask(suggestedMatchTask);
    suggestedMatchTask = {};
}

bool GameBoard::OnIce(const Tile* tile) const {
    return tile && level.Contains(tile->x, tile->y) && level.At(tile->x, tile->y).elementType == ElementType::Ice;
}

// Casts a ray of zero length at the pointer's world position, which finds what lies exactly under
// it. Gives null without a main camera, a hit, the tile tag or a tile in play on this board.
GameBoard::Tile* GameBoard::TileAtPointer(bool logTag) const {
    engine::Camera* camera = engine::Camera::MainOf(GetDevice());
    if (!camera) return nullptr;
    const engine::Vec2 mouse = engine::ui::Input::MousePosition();
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Vec3(mouse.x, mouse.y, 0.0f));
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, engine::Vec2::Zero());
    if (logTag) GetDevice().Log().Debug("<color=red>Tag</color>: " + hit.Tag());
    if (!hit) return nullptr;
    engine::GameObject* object = hit.Object();
    if (!object || !object->CompareTag(TILE_TAG)) return nullptr;
    Tile* tile = object->GetComponent<Tile>();
    // Another board's tiles are never this board's to move.
    return OnBoard(tile) ? tile : nullptr;
}

// ---- input, swaps and replay -------------------------------------------------------------------

void GameBoard::HandleInput() {
    // A press selects a tile, and while the button is held each call looks for the tile now under
    // the pointer; reaching a side neighbour makes the move. Boards of other players return here,
    // as their moves come through RecieveOnlineMove.
    if (!isLocal || InputBusy()) return;
    if (engine::ui::Input::GetMouseButtonDown(0)) {
        drag = true;
        Tile* tile = TileAtPointer(true);
        // A tile in ice and a block cannot be picked up, though the drag flag is set all the same.
        if (tile && !OnIce(tile) && !IsBlock(tile)) {
            selectedTile = tile;
            _selectedPlacement = tile->Placement();
            Trigger(tile, "Pressed");
        }
    }
    if (engine::ui::Input::GetMouseButtonUp(0)) {
        drag = false;
        if (selectedTile) Trigger(selectedTile, "Unpressed");
    }
    if (drag && selectedTile) {
        // The pressed tile may have gone (and be out again elsewhere) while the board was busy.
        if (!OnBoard(selectedTile) || selectedTile->Placement() != _selectedPlacement) {
            selectedTile = nullptr;
            return;
        }
        Tile* hit = TileAtPointer();
        if (!hit || hit == selectedTile || IsBlock(hit)) return;
        Trigger(selectedTile, "Unpressed");
        if (OnIce(hit) || !SideNeighbours(hit->x, hit->y, selectedTile->x, selectedTile->y)) return;
        // Kept apart because AnimateMove clears selectedTile.
        Tile* moved = selectedTile;
        AnimateMove(hit, moved);
        // An accepted move has already exchanged the two tiles' cells, so hit now carries the cell
        // the dragged tile came from: a drag from 2,3 to 3,3 is raised as 2,3 then 3,3, the order
        // RecieveOnlineMove takes. A swap that matched nothing is raised too, with its cells the
        // other way round.
        OnMoveMade.Raise(MoveMade{playerId, currentLimit, hit->x, hit->y, moved->x, moved->y});
    }
}

// Carries out a swap, tile2 being the dragged tile, with one of three outcomes. A combination
// exchanges the cells and resolves itself on landing; a pair missing from possibleSwaps slides
// over and back with its cells untouched; a listed pair exchanges cells and is matched on landing.
// currentlySwapping covers the time of the tweens.
void GameBoard::AnimateMove(Tile* tile1, Tile* tile2) {
    if (!OnBoard(tile1) || !OnBoard(tile2)) return;
    selectedTile = tile2;
    // The tweens can end after the board is gone, so they reach it through a reference they check
    // first.
    engine::Ref<GameBoard> self(this);
    auto* sprite2 = tile2->GetComponent<engine::SpriteRenderer>();
    const engine::Vec3 at1 = tilePositions[Cell(tile1->x, tile1->y)];
    const engine::Vec3 at2 = tilePositions[Cell(tile2->x, tile2->y)];

    // Exchanges the pair in tiles and in their own coordinates, which must change together for
    // OnBoard to hold. Also records where each tile arrived, since HandleMatches puts a special
    // candy there. Returns true when both share a column, meaning a vertical swap.
    auto exchange = [&] {
        const int x1 = tile1->x, y1 = tile1->y, x2 = tile2->x, y2 = tile2->y;
        tiles[Cell(x1, y1)] = tile2;
        tiles[Cell(x2, y2)] = tile1;
        tile1->x = x2;
        tile1->y = y2;
        tile2->x = x1;
        tile2->y = y1;
        lastSelectedTile = tile2;
        lastSelectedTileX = tile2->x;
        lastSelectedTileY = tile2->y;
        lastOtherSelectedTile = tile1;
        lastOtherSelectedTileX = tile1->x;
        lastOtherSelectedTileY = tile1->y;
        return x1 == x2;
    };

    // Tried before the list of matching swaps, because a combination needs no line of three.
    if (auto combo = comboDetector.GetCombo(tile1, tile2)) {
        if (sprite2) sprite2->SetSortingOrder(1);
        currentlySwapping = true;
        engine::tween::Move(&tile1->GetGameObject().GetTransform(), at2, animationTime);
        exchange();
        selectedTile = nullptr;
        engine::tween::Move(&tile2->GetGameObject().GetTransform(), at1, animationTime)
            .OnComplete([self, sprite2, tile1, tile2, c = *combo]() mutable {
                GameBoard* board = self.Get();
                if (!board) return;
                board->currentlySwapping = false;
                if (sprite2) sprite2->SetSortingOrder(0);
                // A pair that something else took off the board meanwhile has nothing to resolve.
                if (board->OnBoard(tile1) && board->OnBoard(tile2)) c.Resolve(*board);
            });
        // The hint belongs to the position before the move, so its highlight goes.
        PerformMove();
        return;
    }

    // DetectPossibleSwaps records each pair in one order only, while a drag can start from either
    // tile.
    const bool listed = std::any_of(possibleSwaps.begin(), possibleSwaps.end(), [&](const Swap& s) {
        return (s.tileA == tile1 && s.tileB == tile2) || (s.tileA == tile2 && s.tileB == tile1);
    });
    if (!listed) {
        if (sprite2) sprite2->SetSortingOrder(1);
        if (tile1->x == tile2->x || tile1->y == tile2->y) {
            currentlySwapping = true;
            // Each way takes 0.8 of a swap: at 0.25 that is 0.2 over and 0.2 back, and the board
            // stays busy for 0.4 in all.
            const float step = 0.8f * animationTime;
            auto* t1 = &tile1->GetGameObject().GetTransform();
            auto* t2 = &tile2->GetGameObject().GetTransform();
            engine::tween::Move(t1, at2, step).OnComplete([t1, at1, step] { engine::tween::Move(t1, at1, step); });
            engine::tween::Move(t2, at1, step).OnComplete([self, t1, t2, at2, step, sprite2] {
                engine::tween::Move(t2, at2, step).OnComplete([self, t1, t2, sprite2] {
                    GameBoard* board = self.Get();
                    if (!board) return;
                    board->currentlySwapping = false;
                    if (sprite2) sprite2->SetSortingOrder(0);
                    t1->SetLocalRotation(engine::Quaternion::Identity());
                    t2->SetLocalRotation(engine::Quaternion::Identity());
                });
            });
        }
        selectedTile = nullptr;
        Play("Error");
        return;
    }

    if (sprite2) sprite2->SetSortingOrder(1);
    currentlySwapping = true;
    engine::tween::Move(&tile1->GetGameObject().GetTransform(), at2, animationTime);
    const bool sameColumn = exchange();
    // Direction and colours are stored as values because HandleMatches makes the special candy
    // after the swapped tiles may have exploded.
    swapDirection = sameColumn ? SwapDirection::Vertical : SwapDirection::Horizontal;
    if (const Candy* c = AsCandy(tile2)) lastSelectedCandyColor = c->color;
    if (const Candy* c = AsCandy(tile1)) lastOtherSelectedCandyColor = c->color;
    selectedTile = nullptr;
    // Must follow the exchange, since the list describes the cells as they now stand.
    possibleSwaps = DetectPossibleSwaps();
    engine::tween::Move(&tile2->GetGameObject().GetTransform(), at1, animationTime).OnComplete([self, sprite2] {
        GameBoard* board = self.Get();
        if (!board) return;
        board->currentlySwapping = false;
        if (sprite2) sprite2->SetSortingOrder(0);
        // Runs only after the swap flag is cleared; from here on ApplyGravityAsync does the
        // locking.
        board->HandleMatches(true);
    });
    PerformMove();
}

void GameBoard::PerformMove() { ClearSuggestedMatch(); }

// Replays a move from the cell x,y to the cell x2,y2. False means that the cells were refused or
// that no active tile was found on one of them; true means that the pair went to AnimateMove, not
// that it matched.
bool GameBoard::RecieveOnlineMove(int x, int y, int x2, int y2) {
    if (!level.Contains(x, y) || !level.Contains(x2, y2) || !SideNeighbours(x, y, x2, y2)) {
        GetDevice().Log().Error(
            fmt::format("Move {},{} to {},{} refused on the board of player {}: not two side "
                        "neighbours of the board",
                        x, y, x2, y2, playerId));
        return false;
    }
    Tile* moved = nullptr;
    Tile* target = nullptr;
    for (Tile* tile : Tile::AllTiles(GetDevice())) {
        // The search covers the tiles of the whole device, so other boards' tiles and inactive
        // ones must be left out.
        if (tile->board != this || !tile->IsActiveAndEnabled()) continue;
        if (tile->x == x && tile->y == y) moved = tile;
        if (tile->x == x2 && tile->y == y2) target = tile;
        if (moved && target) {
            AnimateMove(target, moved);
            return true;
        }
    }
    return false;
}

// Tries each tile with its right and its lower neighbour, which meets every adjacent pair once: a
// full 3 by 3 board gives 6 + 6 = 12 tests. The result goes stale with any change of cells, so
// whoever changes the position has to call this again.
std::vector<GameBoard::Swap> GameBoard::DetectPossibleSwaps() {
    std::vector<Swap> found;
    auto test = [&](int x, int y, int x2, int y2) {
        Tile*& a = tiles[Cell(x, y)];
        Tile*& b = tiles[Cell(x2, y2)];
        if (!b) return;
        // Exchanged in the list only, which is what HasMatch reads; the tiles' own coordinates
        // stay as they are. The second swap restores the list before the pair is recorded.
        std::swap(a, b);
        const bool match = HasMatch(x, y) || HasMatch(x2, y2);
        std::swap(a, b);
        if (match) found.push_back(Swap{a, b});
    };
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            if (!GetTile(x, y)) continue;
            if (x < level.width - 1) test(x, y, x + 1, y);
            if (y < level.height - 1) test(x, y, x, y + 1);
        }
    }
    return found;
}

bool GameBoard::HasMatch(int x, int y) const { return HasHorizontalMatch(x, y) || HasVerticalMatch(x, y); }

// Counts the cell itself and the unbroken run of its colour on either side: with one red to the
// left and one to the right, a red cell gives 1 + 1 + 1 = 3, a match. Cells without a candy never
// match.
bool GameBoard::HasHorizontalMatch(int x, int y) const {
    const Tile* tile = GetTile(x, y);
    if (!AsCandy(tile)) return false;
    int count = 1;
    for (int i = x - 1; SameColor(tile, GetTile(i, y)); --i) ++count;
    for (int i = x + 1; SameColor(tile, GetTile(i, y)); ++i) ++count;
    return count >= 3;
}

bool GameBoard::HasVerticalMatch(int x, int y) const {
    const Tile* tile = GetTile(x, y);
    if (!AsCandy(tile)) return false;
    int count = 1;
    for (int j = y - 1; SameColor(tile, GetTile(x, j)); --j) ++count;
    for (int j = y + 1; SameColor(tile, GetTile(x, j)); ++j) ++count;
    return count >= 3;
}

// Waits five seconds and then shows a hint. StartHint stops a waiting one first, so the wait
// begins again each time.
engine::Task GameBoard::HighlightRandomMatchAsync() {
    engine::Seconds wait(5.0);
    co_await wait;
    HighlightRandomMatch();
}

// Lights up a random move the player can make. Failing that, it looks for a colour bomb beside a
// candy, and failing that too it announces a new set of candies and starts RegenerateLevel.
void GameBoard::HighlightRandomMatch() {
    if (currentlyAwarding) return;
    ClearSuggestedMatch();
    std::vector<Swap> candidates;
    for (const Swap& s : possibleSwaps) {
        // DetectPossibleSwaps looks at colours alone, while HandleInput refuses tiles in ice and
        // blocks, so such pairs are no use as a hint.
        if (OnIce(s.tileA) || OnIce(s.tileB) || IsBlock(s.tileA) || IsBlock(s.tileB)) continue;
        candidates.push_back(s);
    }
    auto show = [&] {
        for (Tile* t : suggestedMatch) Trigger(t, "SuggestedMatch");
    };
    if (!candidates.empty()) {
        const int i = engine::Random::Of(GetDevice()).Range(0, static_cast<int>(candidates.size()));
        const Swap s = candidates[static_cast<std::size_t>(i)];
        // Returning here leaves the list untouched, as the pair's cells can be trusted only while
        // both tiles are in play.
        if (!OnBoard(s.tileA) || !OnBoard(s.tileB)) return;
        const int ax = s.tileA->x, ay = s.tileA->y, bx = s.tileB->x, by = s.tileB->y;
        Tile*& a = tiles[Cell(ax, ay)];
        Tile*& b = tiles[Cell(bx, by)];
        // Exchanged for a moment so that the match can be read off the board as it would be after
        // the move. It must be undone before show, and a and b refer to the same two cells
        // throughout.
        std::swap(a, b);
        // Each now sits on the other's cell.
        if (HasMatch(bx, by)) {
            suggestedMatch = GetTilesToHighlight(s.tileA, bx, by);
        } else if (HasMatch(ax, ay)) {
            suggestedMatch = GetTilesToHighlight(s.tileB, ax, ay);
        }
        std::swap(a, b);
        show();
        return;
    }
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) {
            Tile* bomb = GetTile(x, y);
            // A colour bomb forms no line and so may be in no listed swap; it is offered only from
            // a cell without an element.
            if (!dynamic_cast<ColorBomb*>(bomb) || level.At(x, y).elementType != ElementType::None) continue;
            Tile* partner = nullptr;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                if (AsCandy(GetTile(x + dx, y + dy))) {
                    partner = GetTile(x + dx, y + dy);
                    break;
                }
            }
            if (partner) {
                suggestedMatch = {bomb, partner};
                show();
                return;
            }
        }
    }
    if (gameScene) gameScene->OpenPopup("Popups/RegenLevelPopup");
    // A regeneration still waiting is dropped, so that two do not replace the same candies.
    if (_regenerateTask.Running()) StopTask(_regenerateTask);
    _regenerateTask = StartTask(RegenerateLevel());
}

// Expects the hinted pair to be exchanged in tiles, with tile standing on x,y. Gathers the run
// through that cell, and where both a row and a column match only the row is lit.
std::vector<GameBoard::Tile*> GameBoard::GetTilesToHighlight(Tile* tile, int x, int y) const {
    std::vector<Tile*> found{tile};
    // The candy the swap would bring here is tile: compare the neighbours with its colour.
    auto run = [&](int dx, int dy) {
        for (int i = x + dx, j = y + dy;; i += dx, j += dy) {
            Tile* t = GetTile(i, j);
            if (t == tile || !SameColor(t, tile)) break;
            found.push_back(t);
        }
    };
    if (HasHorizontalMatch(x, y)) {
        run(-1, 0);
        run(1, 0);
    } else if (HasVerticalMatch(x, y)) {
        run(0, -1);
        run(0, 1);
    }
    return found;
}

void GameBoard::ClearSuggestedMatch() {
    for (Tile* t : suggestedMatch) Trigger(t, "Reset");
    suggestedMatch.clear();
}

// After two seconds, replaces every normal candy and leaves special candies, blocks and
// collectables where they are. A cell's left and upper neighbours are already final when it is
// drawn, which is what CreateTile compares with. If there is still no move, the hint started at
// the end leads back here.
engine::Task GameBoard::RegenerateLevel() {
    Pending pending(_pendingTasks);
    engine::Seconds wait(2.0);
    co_await wait;
    for (int x = 0; x < level.width; ++x) {
        for (int y = 0; y < level.height; ++y) {
            Tile* old = GetTile(x, y);
            if (!IsNormalCandy(old)) continue;
            // Drawn while the old candy is still out, so the pool cannot hand the same object
            // back; its position is copied next.
            Tile* fresh = CreateTile(x, y, false);
            if (!fresh) continue;
            fresh->GetGameObject().GetTransform().SetPosition(old->GetGameObject().GetTransform().Position());
            ReturnToPool(&old->GetGameObject());
            tiles[Cell(x, y)] = fresh;
        }
    }
    possibleSwaps = DetectPossibleSwaps();
    StartHint();
}

// ---- clock -------------------------------------------------------------------------------------

void GameBoard::StartGame() {
    if (gameScene) gameScene->MarkGameStarted();
    // StartCountdown works out its end time from currentLimit, which therefore has to be set by
    // now.
    countdownTask = StartTask(StartCountdown());
    UpdateScore(0);
    StartHint();
}

engine::Task GameBoard::StartCountdown() {
    // Counted on the device's unscaled clock: steady, and deaf to the time scale.
    const double end = SteadyNow() + currentLimit;
    while (true) {
        if (currentLimit <= 0) {
            if (gameScene) gameScene->CheckEndGame();
            co_return;
        }
        // The epsilon keeps a whole second from reading as one less after summed frame deltas.
        const double left = std::max(0.0, end - SteadyNow() + 1e-6);
        // Overwrites currentLimit on each pass, so code that changes it elsewhere needs this task
        // stopped first, as EndGame does.
        currentLimit = static_cast<int>(std::trunc(left));
        UpdateLimitText();
        engine::RealSeconds wait(1.0);
        co_await wait;
    }
}

void GameBoard::UpdateLimitText() {
    // A negative limit shows as 00:00, and 3725 seconds show as 62:05.
    const int seconds = std::max(0, currentLimit);
    // Whole minutes, however many: an hour and more must not wrap to a few minutes.
    if (gameUi) gameUi->SetLimitText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void GameBoard::EndGame() {
    ended = true;
    if (countdownTask.Running()) StopTask(countdownTask);
    countdownTask = {};
}

// Counts on from currentLimit as it stands, after stopping any countdown still running so that two
// never write the limit in turn.
void GameBoard::Continue() {
    ended = false;
    if (countdownTask.Running()) StopTask(countdownTask);
    countdownTask = StartTask(StartCountdown());
}

// ---- matches -----------------------------------------------------------------------------------

bool GameBoard::HandleMatches(bool isPlayerMatch) {
    // All four detectors run before anything explodes, because explosions empty the cells they
    // read. With no match the function returns false and changes nothing; true means that tiles
    // exploded and a new ApplyGravityAsync was started. isPlayerMatch tells a swap's match from
    // one that a fall produced.
    std::vector<Match> tShaped = tShapedMatchDetector.DetectMatches(*this);
    std::vector<Match> lShaped = lShapedMatchDetector.DetectMatches(*this);
    std::vector<Match> horizontal = horizontalMatchDetector.DetectMatches(*this);
    std::vector<Match> vertical = verticalMatchDetector.DetectMatches(*this);

    std::vector<Match> taken;
    // Adds the lines that share no tile with the chosen shapes. T shapes go before L shapes and
    // those before plain lines, so the row inside a T is not taken again, while a separate row of
    // three still is. Among plain lines, a column that crosses a matching row is dropped.
    auto takeApart = [&](const std::vector<Match>& shapes, const std::vector<Match>& lines) {
        for (const Match& line : lines) {
            const bool shares =
                std::any_of(shapes.begin(), shapes.end(), [&](const Match& s) { return line.SharesTileWith(s); });
            if (!shares) taken.push_back(line);
        }
    };
    if (!tShaped.empty()) {
        taken = tShaped;
        takeApart(tShaped, horizontal);
        takeApart(tShaped, vertical);
    } else if (!lShaped.empty()) {
        taken = lShaped;
        takeApart(lShaped, horizontal);
        takeApart(lShaped, vertical);
    } else {
        taken = horizontal;
        takeApart(horizontal, vertical);
    }
    if (taken.empty()) return false;

    bool didAnySpecialCandyExplode = false;
    bool mayCreateSpecial = true;
    for (const Match& match : taken) {
        // Anchor, cell and colour are read before the explosions, which empty the cells and send
        // the tiles to their pools. An anchor already taken by an earlier match has no cell left
        // and gives -1.
        Tile* anchor = match.tiles.front();
        const auto anchorAt = std::find(tiles.begin(), tiles.end(), anchor);
        const bool anchorOnBoard = anchorAt != tiles.end();
        const int anchorCell = anchorOnBoard ? static_cast<int>(anchorAt - tiles.begin()) : -1;
        const CandyColor anchorColor = AsCandy(anchor) ? AsCandy(anchor)->color : CandyColor::Blue;
        const bool hadLastSelected = match.Contains(lastSelectedTile);
        const bool hadLastOther = match.Contains(lastOtherSelectedTile);

        if (std::any_of(match.tiles.begin(), match.tiles.end(), [](const Tile* t) { return IsStripedOrWrapped(t); })) {
            // Stays set for the later matches of this pass as well: they then spare neighbouring
            // blocks and make no special candy.
            didAnySpecialCandyExplode = true;
        }
        for (Tile* t : match.tiles) ExplodeTile(t, didAnySpecialCandyExplode);

        if (didAnySpecialCandyExplode || !mayCreateSpecial || match.tiles.size() < 4) continue;
        // One special candy at most per pass. The chance is spent by the first match of four or
        // more, even when no cell is found for it below.
        mayCreateSpecial = false;
        int x = -1, y = -1;
        CandyColor color = anchorColor;
        // A swap's candy goes where the swapped tile landed, the dragged one first; a cascade's
        // goes to the anchor's cell. On a board 7 wide, cell 17 is x = 17 % 7 = 3 and y = 17 / 7 =
        // 2.
        if (isPlayerMatch) {
            if (hadLastSelected) {
                x = lastSelectedTileX;
                y = lastSelectedTileY;
                color = lastSelectedCandyColor;
            } else if (hadLastOther) {
                x = lastOtherSelectedTileX;
                y = lastOtherSelectedTileY;
                color = lastOtherSelectedCandyColor;
            }
        } else if (anchorOnBoard) {
            x = anchorCell % level.width;
            y = anchorCell / level.width;
        }
        if (x < 0) continue;
        const bool line = match.type == MatchType::Horizontal || match.type == MatchType::Vertical;
        // Five or more in a line make a colour bomb, and a T or L of that size a wrapped candy.
        // Four make a striped candy along the direction of the last matching swap, which a cascade
        // still finds stored.
        if (match.tiles.size() >= 5) {
            if (line) {
                CreateColorBomb(x, y);
            } else {
                CreateWrappedTile(x, y, color);
            }
        } else if (swapDirection == SwapDirection::Vertical) {
            CreateVerticalStripedTile(x, y, color);
        } else {
            CreateHorizontalStripedTile(x, y, color);
        }
    }

    if (isPlayerMatch) {
        consecutiveCascades = 0;
    } else if (isLocal) {
        // The count before this cascade decides: the second in a row gives Good, the fourth Super
        // and the sixth Yummy. A match from a swap starts the count again.
        const int before = consecutiveCascades++;
        if (gameScene) {
            if (before == 1) gameScene->ShowComplimentText(ComplimentType::Good);
            if (before == 3) gameScene->ShowComplimentText(ComplimentType::Super);
            if (before == 5) gameScene->ShowComplimentText(ComplimentType::Yummy);
        }
    }
    StartTask(ApplyGravityAsync(didAnySpecialCandyExplode ? 0.5f : 0.0f));
    return true;
}

engine::ObjectPool* GameBoard::ExplosionPool(const Tile* tile) const {
    if (!fxPool) return nullptr;
    using Kind = GameConfiguration::TileKind;
    Kind kind = Kind::Candy;
    if (dynamic_cast<const StripedCandy*>(tile)) {
        kind = Kind::StripedCandy;
    } else if (dynamic_cast<const WrappedCandy*>(tile)) {
        kind = Kind::WrappedCandy;
    } else if (dynamic_cast<const ColorBomb*>(tile)) {
        kind = Kind::ColorBomb;
    } else if (auto* block = dynamic_cast<const SpecialBlock*>(tile)) {
        // Relies on the block kinds following Marshmallow in the order of SpecialBlockType, and
        // the fruit kinds following Cherry in the order of CollectableType: a block type of value
        // 1 maps to Marshmallow + 1. A change to one enum has to be made in the other.
        kind = static_cast<Kind>(static_cast<int>(Kind::Marshmallow) + static_cast<int>(block->type));
    } else if (auto* fruit = dynamic_cast<const Collectable*>(tile)) {
        kind = static_cast<Kind>(static_cast<int>(Kind::Cherry) + static_cast<int>(fruit->type));
    }
    return fxPool->tileExplosions[static_cast<std::size_t>(kind)];
}

void GameBoard::CountExploded(const Tile* tile) {
    if (const Candy* candy = AsCandy(tile)) {
        gameState.AddCandy(candy->color);
    } else if (auto* block = dynamic_cast<const SpecialBlock*>(tile)) {
        gameState.AddSpecialBlock(block->type);
    } else if (auto* fruit = dynamic_cast<const Collectable*>(tile)) {
        gameState.AddCollectable(fruit->type);
    }
}

void GameBoard::RefreshGoals() {
    if (gameUi) gameUi->UpdateGoals(gameState);
}

bool GameBoard::AnyChocolateLeft() const {
    return std::any_of(tiles.begin(), tiles.end(), [](const Tile* t) {
        auto* block = dynamic_cast<const SpecialBlock*>(t);
        return block && block->type == SpecialBlockType::Chocolate;
    });
}

// Explodes a tile with all it takes along: the chain is gathered first, while the board is still
// whole, and then removed tile by tile. didAnySpecialCandyExplode spares the blocks beside the
// removed tiles. The cells are left empty, so the caller has to start gravity.
void GameBoard::ExplodeTile(Tile* tile, bool didAnySpecialCandyExplode) {
    if (!tile) return;
    // The chain: only tiles still on their cells take others along, so a tile exploded earlier in
    // the pass (and back in its pool) cannot reach into the board again.
    std::vector<Tile*> chain;
    auto collect = [&](auto&& self, Tile* t) -> void {
        if (!t) return;
        chain.push_back(t);
        if (!OnBoard(t)) return;
        for (Tile* other : t->Explode()) {
            if (!other || !other->destructable) continue;
            // Two special candies can reach each other; without this check they would call each
            // other without end.
            if (std::find(chain.begin(), chain.end(), other) != chain.end()) continue;
            self(self, other);
        }
    };
    collect(collect, tile);

    int sum = 0;
    for (Tile* t : chain) {
        // Checked again because an earlier tile of the chain may have destroyed this one as a
        // neighbouring block. It must not be counted or scored twice.
        if (OnBoard(t)) {
            // Copied because the cell is still needed after the tile has gone back to its pool.
            const int x = t->x;
            const int y = t->y;
            auto* block = dynamic_cast<SpecialBlock*>(t);
            const bool isBlock = block != nullptr;
            const SpecialBlockType blockType = isBlock ? block->type : SpecialBlockType::Unbreakable;
            if (fxPool) fxPool->Play(ExplosionPool(t), tilePositions[Cell(x, y)]);
            CountExploded(t);
            sum += gameConfig.GetTileScore(*t);
            // Needs the tile's coordinates, so it comes before the return to the pool.
            DestroyElements(t);
            tiles[Cell(x, y)] = nullptr;
            ReturnToPool(&t->GetGameObject());
            DestroySpecialBlocks(x, y, didAnySpecialCandyExplode);
            // A block in the chain is the hit on the tile's own cell: counted and scored above
            // once, it still stops the chocolate from growing this move and plays its sound.
            if (isBlock && !didAnySpecialCandyExplode) BlockDestroyed(blockType);
        }
        Play("CandyMatch");
    }
    // Holds the tiles' own scores only; elements and neighbouring blocks have added theirs on the
    // way.
    UpdateScore(sum);
    RefreshGoals();
}

// Explodes this one tile without a chain and without touching neighbouring blocks. Collectables,
// indestructible tiles and tiles no longer in play are ignored.
void GameBoard::ExplodeTileNonRecursive(Tile* tile) {
    if (!tile || IsCollectable(tile) || !tile->destructable || !OnBoard(tile)) return;
    const int x = tile->x;
    const int y = tile->y;
    if (fxPool) fxPool->Play(ExplosionPool(tile), tilePositions[Cell(x, y)]);
    CountExploded(tile);
    const int score = gameConfig.GetTileScore(*tile);
    DestroyElements(tile);
    tiles[Cell(x, y)] = nullptr;
    ReturnToPool(&tile->GetGameObject());
    UpdateScore(score);
    if (!AnyChocolateLeft()) gameState.allChocolateDestroyed = true;
    RefreshGoals();
    Play("CandyMatch");
}

// Takes one layer off the tile's cell by changing the level data itself, so the level describes
// the board's present state, not its starting one. Syrup2 turns into Syrup1 and so needs two hits;
// the other elements go at the first.
void GameBoard::DestroyElements(Tile* tile) {
    if (!tile || !level.Contains(tile->x, tile->y)) return;
    const std::size_t cell = Cell(tile->x, tile->y);
    LevelTile& levelTile = level.tiles[cell];
    // counted names the layer being removed, which by now is no longer the one in the level data.
    // The cell's object may be null, which ReturnToPool accepts.
    auto peel = [&](std::vector<engine::GameObject*>& list, ElementType counted, const char* sound) {
        ReturnToPool(list[cell]);
        list[cell] = nullptr;
        gameState.AddElement(counted);
        UpdateScore(gameConfig.GetElementScore(counted));
        if (fxPool) fxPool->Play(fxPool->elementExplosions[static_cast<std::size_t>(counted)], tilePositions[cell]);
        Play(sound);
    };
    switch (levelTile.elementType) {
        case ElementType::Honey:
            levelTile.elementType = ElementType::None;
            peel(honeys, ElementType::Honey, "Honey");
            break;
        case ElementType::Syrup1:
            levelTile.elementType = ElementType::None;
            peel(syrups1, ElementType::Syrup1, "Syrup");
            break;
        case ElementType::Syrup2: {
            levelTile.elementType = ElementType::Syrup1;
            engine::GameObject* thinner = nullptr;
            if (tilePool && tilePool->layers[static_cast<std::size_t>(ElementType::Syrup1)]) {
                thinner = tilePool->layers[static_cast<std::size_t>(ElementType::Syrup1)]->GetObject();
            }
            // Placed before peel, which returns the thick layer to its pool and clears the entry
            // its position is read from.
            if (thinner) {
                const engine::Vec3 at = syrups2[cell] ? syrups2[cell]->GetTransform().Position() : tilePositions[cell];
                thinner->GetTransform().SetPosition(at);
                if (auto* sprite = thinner->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(-1);
            }
            peel(syrups2, ElementType::Syrup2, "Syrup");
            syrups1[cell] = thinner;
            break;
        }
        case ElementType::Ice:
            levelTile.elementType = ElementType::None;
            peel(ices, ElementType::Ice, "Ice");
            break;
        case ElementType::None:
            break;
    }
}

// Hits the blocks on the four sides of a cell and on the cell itself, unless a special candy is
// exploding.
void GameBoard::DestroySpecialBlocks(int x, int y, bool didAnySpecialCandyExplode) {
    if (didAnySpecialCandyExplode) return;
    DestroySpecialBlocksInternal(GetTile(x - 1, y));
    DestroySpecialBlocksInternal(GetTile(x + 1, y));
    DestroySpecialBlocksInternal(GetTile(x, y + 1));
    DestroySpecialBlocksInternal(GetTile(x, y - 1));
    DestroySpecialBlocksInternal(GetTile(x, y));
    // Also becomes true on a board that never had any chocolate.
    if (!AnyChocolateLeft()) gameState.allChocolateDestroyed = true;
}

// Removes one block on its own, with no chain and no further neighbours. An empty cell, another
// kind of tile or an indestructible block is left alone.
void GameBoard::DestroySpecialBlocksInternal(Tile* tile) {
    auto* block = dynamic_cast<SpecialBlock*>(tile);
    if (!block || !block->destructable || !OnBoard(block)) return;
    gameState.AddSpecialBlock(block->type);
    UpdateScore(gameConfig.GetTileScore(*block));
    if (fxPool) fxPool->Play(ExplosionPool(block), tilePositions[Cell(block->x, block->y)]);
    tiles[Cell(block->x, block->y)] = nullptr;
    ReturnToPool(&block->GetGameObject());
    BlockDestroyed(block->type);
}

void GameBoard::BlockDestroyed(SpecialBlockType type) {
    if (type == SpecialBlockType::Chocolate) {
        // ExpandChocolate reads this once the board has settled and then does not let the
        // chocolate grow.
        explodedChocolate = true;
        Play("Chocolate");
    } else if (type == SpecialBlockType::Marshmallow) {
        Play("Marshmallow");
    }
}

// ---- special tiles -----------------------------------------------------------------------------

GameBoard::Tile* GameBoard::PlaceSpecial(engine::ObjectPool* pool, int x, int y) {
    // The cell has to be emptied first, as a match does by exploding and ExpandChocolate and the
    // award step do by removing the old tile. A taken cell, a hole or a cell off the board gives a
    // warning and null.
    if (!level.Contains(x, y) || GetTile(x, y) || IsHole(x, y)) {
        GetDevice().Log().Warning(
            fmt::format("Board of player {}: no special tile on taken cell {},{}", playerId, x, y));
        return nullptr;
    }
    Tile* tile = Take(pool, x, y);
    if (!tile) return nullptr;
    tile->GetGameObject().GetTransform().SetPosition(tilePositions[Cell(x, y)]);
    tiles[Cell(x, y)] = tile;
    CreateSpawnParticles(tilePositions[Cell(x, y)]);
    return tile;
}

GameBoard::Tile* GameBoard::CreateHorizontalStripedTile(int x, int y, CandyColor color) {
    // Without a tile pool a null pool is passed on, and Take logs it and gives null. The other
    // makers below do the same.
    return PlaceSpecial(tilePool ? tilePool->horizontalStriped[static_cast<std::size_t>(color)] : nullptr, x, y);
}

GameBoard::Tile* GameBoard::CreateVerticalStripedTile(int x, int y, CandyColor color) {
    return PlaceSpecial(tilePool ? tilePool->verticalStriped[static_cast<std::size_t>(color)] : nullptr, x, y);
}

GameBoard::Tile* GameBoard::CreateWrappedTile(int x, int y, CandyColor color) {
    return PlaceSpecial(tilePool ? tilePool->wrapped[static_cast<std::size_t>(color)] : nullptr, x, y);
}

GameBoard::Tile* GameBoard::CreateColorBomb(int x, int y) {
    return PlaceSpecial(tilePool ? tilePool->colorBomb : nullptr, x, y);
}

GameBoard::Tile* GameBoard::CreateChocolate(int x, int y) {
    return PlaceSpecial(tilePool ? tilePool->blocks[static_cast<std::size_t>(SpecialBlockType::Chocolate)] : nullptr, x,
                        y);
}

void GameBoard::CreateSpawnParticles(engine::Vec3 position) {
    if (fxPool) fxPool->Play(fxPool->spawnParticles, {position.x, position.y, 0.0f});
}

// Takes a tile away without score, goals, chain or effect, to make room for another.
void GameBoard::DiscardTile(Tile* tile) {
    if (!OnBoard(tile)) return;
    tiles[Cell(tile->x, tile->y)] = nullptr;
    ReturnToPool(&tile->GetGameObject());
}

void GameBoard::ExplodeGeneratedTiles(std::vector<Tile*> genTiles) {
    std::vector<std::uint32_t> placements;
    // Null tiles get an entry too, so that both lists keep the same index.
    for (Tile* t : genTiles) placements.push_back(t ? t->Placement() : 0);
    // The board must not take a move while the made tiles wait to go off.
    inputLocked = true;
    StartTask(ExplodeGeneratedTilesAsync(std::move(genTiles), std::move(placements)));
}

engine::Task GameBoard::ExplodeGeneratedTilesAsync(std::vector<Tile*> genTiles, std::vector<std::uint32_t> placements) {
    Pending pending(_pendingTasks);
    engine::Seconds wait(1.5);
    co_await wait;
    for (std::size_t i = 0; i < genTiles.size(); ++i) {
        // A tile that has gone meanwhile (and may be out again as another) is left alone.
        if (genTiles[i] && genTiles[i]->Placement() == placements[i] && OnBoard(genTiles[i])) {
            ExplodeTile(genTiles[i], false);
        }
    }
    // Started even if no tile was left to explode, because ApplyGravityAsync is what releases the
    // input lock.
    StartTask(ApplyGravityAsync(0.5f));
}

// ---- gravity -----------------------------------------------------------------------------------

void GameBoard::ApplyGravity() { StartTask(ApplyGravityAsync(0.0f)); }

// One round of the cascade: after the delay the columns fall and refill, and a second later the
// result is matched. A further match starts the next round from HandleMatches; otherwise the board
// settles here, the chocolate may grow, and input and hints come back.
engine::Task GameBoard::ApplyGravityAsync(float delay) {
    Pending pending(_pendingTasks);
    ClearSuggestedMatch();
    StopHint();
    inputLocked = true;
    engine::Seconds first(delay);
    co_await first;
    ApplyGravityInternal();
    possibleSwaps = DetectPossibleSwaps();
    // Longer than a fall, which takes 2 * 0.25 = 0.5 on the player's own board, so the tiles have
    // landed before they explode.
    engine::Seconds settle(1.0);
    co_await settle;
    // During the award no new matches are resolved and the input stays locked.
    if (currentlyAwarding) {
        if (gameScene) gameScene->CheckEndGame();
    } else if (!HandleMatches(false)) {
        StopHint();
        // Goes before explodedChocolate is cleared, since that flag says whether the move just
        // played broke any.
        ExpandChocolate();
        inputLocked = false;
        explodedChocolate = false;
        StartHint();
    }
    // A collected fruit leaves a gap at the bottom of its column, which needs another round.
    if (CheckCollectables()) StartTask(ApplyGravityAsync(0.0f));
    if (gameScene) gameScene->CheckEndGame();
}

// Moves tiles down, then fills from the top. The cells are final when this returns and only the
// tweens go on, so the caller can look for swaps at once.
void GameBoard::ApplyGravityInternal() {
    engine::Ref<GameBoard> self(this);
    // Shared between the tweens, which end after this function has returned: the first landing
    // plays the sound and the others find the flag set.
    auto fallingSoundPlayed = std::make_shared<bool>(false);
    auto land = [self, fallingSoundPlayed](Tile* tile) {
        GameBoard* board = self.Get();
        if (!board) return;
        board->Trigger(tile, "Falling");
        if (!*fallingSoundPlayed) {
            *fallingSoundPlayed = true;
            board->Play("CandyFalling");
        }
    };
    const float fall = 2.0f * animationTime;
    for (int x = 0; x < level.width; ++x) {
        // From the bottom up, so that lower tiles have made room before the upper ones look. In a
        // column of five with tiles in rows 1 and 2, row 2 falls to 4 and then row 1 to 3.
        for (int y = level.height - 1; y >= 0; --y) {
            Tile* tile = GetTile(x, y);
            if (!tile || IsBlock(tile)) continue;
            int target = -1;
            // Finds the lowest empty cell. Holes are passed over without being filled, and a block
            // ends the search, since nothing falls through it.
            for (int below = y + 1; below < level.height; ++below) {
                Tile* there = GetTile(x, below);
                if (IsBlock(there)) break;
                if (!there && !IsHole(x, below)) target = below;
            }
            if (target < 0) continue;
            tiles[Cell(x, target)] = tile;
            tiles[Cell(x, y)] = nullptr;
            // The cell is the tile's at once; the tween only shows the fall.
            tile->y = target;
            engine::tween::Move(&tile->GetGameObject().GetTransform(), tilePositions[Cell(x, target)], fall)
                .SetEase(engine::tween::Ease::InQuad)
                .OnComplete([land, tile] { land(tile); });
        }
    }
    for (int x = 0; x < level.width; ++x) {
        int n = 0;
        // Counts the cells to fill from the top down to the first block; what lies beneath a block
        // gets no new tiles.
        for (int y = 0; y < level.height && !IsBlock(GetTile(x, y)); ++y) {
            if (!GetTile(x, y) && !IsHole(x, y)) ++n;
        }
        if (n == 0) continue;
        for (int y = 0; y < level.height && !IsBlock(GetTile(x, y)); ++y) {
            if (GetTile(x, y) || IsHole(x, y)) continue;
            Tile* tile = CreateTile(x, y, true);
            if (!tile) continue;
            const engine::Vec3 top = tilePositions[Cell(x, 0)];
            // Stacks the new tiles above the column. With three gaps from the top, rows 0, 1 and 2
            // start 3, 2 and 1 cells above row 0, so each falls three cells and they keep their
            // order.
            tile->GetGameObject().GetTransform().SetPosition({top.x, top.y + n * tileH, top.z});
            --n;
            tiles[Cell(x, y)] = tile;
            engine::tween::Move(&tile->GetGameObject().GetTransform(), tilePositions[Cell(x, y)], fall)
                .SetEase(engine::tween::Ease::InQuad)
                .OnComplete([land, tile] { land(tile); });
        }
    }
}

// Collects each fruit that has come to the bottom of its column, where empty cells, holes and
// unbreakable blocks beneath it do not count. Any other tile ends the search in that column.
// Returns whether something was collected, which tells the caller to run gravity again.
bool GameBoard::CheckCollectables() {
    std::vector<Collectable*> collected;
    for (int x = 0; x < level.width; ++x) {
        for (int y = level.height - 1; y >= 0; --y) {
            Tile* tile = GetTile(x, y);
            if (!tile) continue;
            auto* block = dynamic_cast<SpecialBlock*>(tile);
            if (block && block->type == SpecialBlockType::Unbreakable) continue;
            if (auto* fruit = dynamic_cast<Collectable*>(tile)) {
                tiles[Cell(x, y)] = nullptr;
                collected.push_back(fruit);
            }
            break;
        }
    }
    for (Collectable* fruit : collected) {
        gameState.AddCollectable(fruit->type);
        UpdateScore(gameConfig.GetTileScore(*fruit));
        if (fxPool) fxPool->Play(fxPool->collectableExplosion, fruit->GetGameObject().GetTransform().Position());
        Play("Collectable");
        fruit->Explode();
        ReturnToPool(&fruit->GetGameObject());
    }
    RefreshGoals();
    return !collected.empty();
}

// Grows the chocolate by one cell at most: the first chocolate in row order with a fitting
// neighbour takes it, trying left, right, below and above. Empty cells and other blocks are not
// taken.
void GameBoard::ExpandChocolate() {
    if (explodedChocolate) return;
    for (int cell = 0; cell < level.CellCount(); ++cell) {
        auto* block = dynamic_cast<SpecialBlock*>(tiles[static_cast<std::size_t>(cell)]);
        if (!block || block->type != SpecialBlockType::Chocolate) continue;
        const int x = cell % level.width;
        const int y = cell / level.width;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}}) {
            Tile* neighbour = GetTile(x + dx, y + dy);
            if (!neighbour || IsBlock(neighbour)) continue;
            const int nx = neighbour->x;
            const int ny = neighbour->y;
            // Emptied first, since PlaceSpecial refuses a taken cell.
            tiles[Cell(nx, ny)] = nullptr;
            ReturnToPool(&neighbour->GetGameObject());
            CreateChocolate(nx, ny);
            Play("ChocolateExpand");
            possibleSwaps = DetectPossibleSwaps();
            return;
        }
    }
}

// ---- boosters and award ------------------------------------------------------------------------

void GameBoard::OnBoosterModeEnabled() {
    StopHint();
    ClearSuggestedMatch();
}

int GameBoard::BoosterCount(BoosterType type) const {
    return GetDevice().Prefs().GetInt(BoosterBar::PrefsKey(type), 0);
}

// Takes one booster from the stored count, which is what decides; the button only displays it.
// With none left the button is corrected to 0 and the result is false.
bool GameBoard::ConsumeBooster(BuyBoosterButton& button) {
    engine::Prefs& prefs = GetDevice().Prefs();
    const std::string key = BoosterBar::PrefsKey(button.boosterType);
    const int n = prefs.GetInt(key, 0);
    if (n <= 0) {
        GetDevice().Log().Warning(std::string("No ") + std::string(NameOf(button.boosterType)) + " booster left");
        button.UpdateAmount(std::max(0, n));
        return false;
    }
    prefs.SetInt(key, n - 1);
    // Preferences without a file are changed in memory only.
    if (!prefs.File().empty()) prefs.Save();
    button.UpdateAmount(n - 1);
    return true;
}

bool GameBoard::InputBusy() const { return inputLocked || connectionLocked || currentlySwapping || currentlyAwarding; }

void GameBoard::HandleBoosterInput(BuyBoosterButton& button) {
    // As a move, a booster waits for a settled board and a live connection: one that explodes
    // tiles mid-cascade would change cells that the running fall has already counted.
    if (InputBusy()) return;
    if (!engine::ui::Input::GetMouseButtonDown(0)) return;
    Tile* tile = TileAtPointer();
    auto end = [&] {
        if (gameScene) gameScene->DisableBoosterMode();
    };
    // A press beside the tiles leaves booster mode without using one up.
    if (!tile) return end();
    auto* block = dynamic_cast<SpecialBlock*>(tile);
    // Neither can be hit by a booster, so the mode stays on for another choice.
    if ((block && block->type == SpecialBlockType::Unbreakable) || IsCollectable(tile)) return;
    // Made before one is consumed, so that a type without a booster costs nothing.
    std::unique_ptr<Booster> booster = Booster::Make(button.boosterType);
    // A booster is used up before it acts: with none left it does nothing.
    if (!booster || !ConsumeBooster(button)) return end();
    booster->Resolve(*this, tile);
    StartTask(ApplyGravityAsync(0.0f));
    end();
}

// Exchanges two tiles that need not match: a press selects the first, dragging onto another makes
// the exchange, and the booster is used up when it lands. A press beside the tiles ends the mode.
void GameBoard::HandleSwitchBoosterInput(BuyBoosterButton& button) {
    auto end = [&] {
        if (gameScene) gameScene->DisableBoosterMode();
    };
    if (InputBusy()) {
        // Its own exchange included; a release still ends the drag, so that no later pass of
        // the pointer exchanges anything.
        if (engine::ui::Input::GetMouseButtonUp(0)) drag = false;
        return;
    }
    if (engine::ui::Input::GetMouseButtonDown(0)) {
        drag = true;
        Tile* tile = TileAtPointer();
        if (!tile) return end();
        selectedTile = tile;
    }
    if (engine::ui::Input::GetMouseButtonUp(0)) {
        drag = false;
        return;
    }
    if (!drag || !selectedTile) return;
    Tile* other = TileAtPointer();
    if (!other || other == selectedTile || !OnBoard(selectedTile)) return;
    // Checked before the exchange because the booster is taken only on landing, when it is too
    // late to refuse.
    if (BoosterCount(button.boosterType) <= 0) {
        selectedTile = nullptr;
        button.UpdateAmount(0);
        return end();
    }
    Tile* selected = selectedTile;
    auto* sprite = selected->GetComponent<engine::SpriteRenderer>();
    if (sprite) sprite->SetSortingOrder(1);
    // Busy as a swap is, so that nothing reads or replays the board before the exchange lands.
    currentlySwapping = true;
    // Read before the fields are overwritten below. The cells change at once, as in AnimateMove,
    // and the tweens follow.
    const int sx = selected->x, sy = selected->y, ox = other->x, oy = other->y;
    engine::tween::Move(&other->GetGameObject().GetTransform(), tilePositions[Cell(sx, sy)], animationTime);
    tiles[Cell(sx, sy)] = other;
    tiles[Cell(ox, oy)] = selected;
    selected->x = ox;
    selected->y = oy;
    other->x = sx;
    other->y = sy;
    selectedTile = nullptr;
    possibleSwaps = DetectPossibleSwaps();
    engine::Ref<GameBoard> self(this);
    engine::tween::Move(&selected->GetGameObject().GetTransform(), tilePositions[Cell(ox, oy)], animationTime)
        .OnComplete([self, sprite, type = button.boosterType] {
            GameBoard* board = self.Get();
            if (!board) return;
            board->currentlySwapping = false;
            if (sprite) sprite->SetSortingOrder(0);
            if (board->gameScene) board->gameScene->DisableBoosterMode();
            // The result is not used: unlike an ordinary swap, the exchange stands even when
            // nothing matches.
            board->HandleMatches(true);
            // The bar may have gone with its scene; the count is stored either way.
            BuyBoosterButton spare(type);
            board->ConsumeBooster(board->boosterBar ? board->boosterBar->Button(type) : spare);
        });
}

// Needs at least one available colour, since the draw is used as an index straight away.
CandyColor GameBoard::GetRandomCandyColor() {
    const int i = engine::Random::Of(GetDevice()).Range(0, static_cast<int>(level.availableColors.size()));
    return level.availableColors[static_cast<std::size_t>(i)];
}

void GameBoard::AwardSpecialCandies() { StartTask(AwardSpecialCandiesAsync()); }

// Turns the remaining time into special candies, one for each unit of currentLimit, then sets them
// off one after another and opens the win popup. With 5 left, up to five plain candies are
// replaced, half a second apart.
engine::Task GameBoard::AwardSpecialCandiesAsync() {
    Pending pending(_pendingTasks);
    // Blocks input and hints, and keeps ApplyGravityAsync from resolving matches of its own in the
    // meantime.
    currentlyAwarding = true;
    engine::Seconds first(1.0);
    co_await first;
    if (gameScene) gameScene->OpenPopup("Popups/SpecialCandiesAwardPopup");
    engine::Seconds popup(1.5);
    co_await popup;
    engine::Random& random = engine::Random::Of(GetDevice());
    while (currentLimit > 0) {
        std::vector<int> plain;
        for (int cell = 0; cell < static_cast<int>(tiles.size()); ++cell) {
            if (IsNormalCandy(tiles[static_cast<std::size_t>(cell)])) plain.push_back(cell);
        }
        // Drawn among the plain candies, so a board without one ends the step instead of drawing on.
        if (plain.empty()) break;
        const int cell = plain[static_cast<std::size_t>(random.Range(0, static_cast<int>(plain.size())))];
        const int x = cell % level.width;
        const int y = cell / level.width;
        // Clears the cell for the special candy, without scoring the plain one.
        DiscardTile(tiles[static_cast<std::size_t>(cell)]);
        if (level.awardedSpecialCandyType != AwardedSpecialCandyType::Striped) {
            CreateWrappedTile(x, y, GetRandomCandyColor());
        } else {
            // Gives 0 or 1, as the upper bound is left out.
            const int d = random.Range(0, 2);
            const CandyColor color = GetRandomCandyColor();
            if (d == 1) {
                CreateVerticalStripedTile(x, y, color);
            } else {
                CreateHorizontalStripedTile(x, y, color);
            }
        }
        Play("BoosterAward");
        --currentLimit;
        UpdateLimitText();
        engine::RealSeconds pause(0.5);
        co_await pause;
    }
    while (true) {
        // Searched afresh each time, because an explosion can take other special candies along and
        // the fall moves the rest to new cells.
        auto special = std::find_if(tiles.begin(), tiles.end(), [](const Tile* t) { return IsSpecialCandy(t); });
        if (special == tiles.end()) break;
        ExplodeTile(*special, false);
        StartTask(ApplyGravityAsync(0.0f));
        engine::Seconds pause(1.0);
        co_await pause;
    }
    if (gameScene) gameScene->OpenWinPopup();
}
