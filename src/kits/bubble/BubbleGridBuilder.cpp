/*
 * Holds a board's cells and balls, fills them from level text and works out what a settled ball
 * pops and drops. The cells lie row after row in one vector, with _mark as a parallel array, so
 * row * kColumns + col indexes both. A ball is referenced by the container and, once placed, by
 * its cell, so removing one takes both Destroy and a reset of the cell. Loading goes through
 * DestroyAllBalls, Build and Fill in that order. _version rises with grid changes.
 */
#include "kits/bubble/BubbleGridBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"
#include "kits/bubble/BoardHooks.h"

namespace kit::bubble {

namespace {
constexpr int kPopPoints = 10;
constexpr int kDropPoints = 20;
constexpr std::size_t kMinimumGroup = 3;
}  // namespace

bool Square::Occupied() const { return ball && ball->Exists(); }

BubbleGridBuilder::BubbleGridBuilder(BoardHooks& hooks, engine::Random& random) : _hooks(hooks), _random(random) {
    Build();
}

engine::Vec2 BubbleGridBuilder::CellPosition(int row, int col) {
    // Row 1, column 0 gives x = 0.5 + 0 + 0.5 = 1.0 and y = -0.5 - 0.866 = -1.366. That is one
    // unit from the centre of row 0, column 0 at (0.5, -0.5), so diagonal neighbours just touch.
    return {0.5f + static_cast<float>(col) + (row % 2 != 0 ? 0.5f : 0.0f),
            -0.5f - static_cast<float>(row) * kRowHeight};
}

void BubbleGridBuilder::Build() {
    ++_version;
    _cells.clear();
    _cells.reserve(static_cast<std::size_t>(kRows * kColumns));
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) _cells.push_back(Square{r, c, CellPosition(r, c), nullptr});
    }
    // Settle indexes _mark by cell, so its size must follow _cells.
    _mark.assign(_cells.size(), 0);
}

void BubbleGridBuilder::Fill(const LevelMap& map) {
    ++_version;
    for (std::size_t r = 0; r < map.rows.size(); ++r) {
        for (std::size_t c = 0; c < map.rows[r].size(); ++c) {
            const ItemColor kind = KindColor(map.rows[r][c]);
            if (kind == ItemColor::None) continue;
            Square* cell = GetSquare(static_cast<int>(r), static_cast<int>(c));
            if (!cell) continue;
            // Cells are visited row by row and a random one uses a seed, so changing the visiting
            // order would change the colours a given seed produces.
            const ItemColor color = kind == ItemColor::random ? GetRandomColor() : kind;
            auto ball = NewBall(color, cell->position);
            ball->newBall = false;
            ball->state = BallState::InGrid;
            cell->ball = std::move(ball);
        }
    }
}

bool BubbleGridBuilder::LoadLevel(int level, bool fromText, std::string* error) {
    // Empties the board before reading, so a failed read leaves no balls. This includes launcher
    // balls, since they share the container.
    DestroyAllBalls();
    Build();
    if (fromText || !_hooks.IsLocalBoard()) return true;
    const LevelReadResult read = ReadLevelText(_hooks.LevelText(level), kColumns, kRows);
    if (!read.ok) {
        if (error) *error = "level " + std::to_string(level) + ": " + read.error;
        return false;
    }
    Fill(read.map);
    return true;
}

bool BubbleGridBuilder::ResetLevelFromJson(std::string_view text, std::string* error) {
    // Read before anything is destroyed, so a bad text costs nothing. A good one also removes
    // launcher and flying balls.
    const LevelReadResult read = ReadLevelText(text, kColumns, kRows);
    if (!read.ok) {
        if (error) *error = read.error;
        return false;
    }
    DestroyAllBalls();
    Build();
    Fill(read.map);
    return true;
}

Square* BubbleGridBuilder::GetSquare(int row, int col) {
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns) return nullptr;
    return &_cells[static_cast<std::size_t>(row * kColumns + col)];
}

const Square* BubbleGridBuilder::GetSquare(int row, int col) const {
    return const_cast<BubbleGridBuilder*>(this)->GetSquare(row, col);
}

ItemColor BubbleGridBuilder::GetRandomColor() {
    // Reseeding comes before the draw, so the colour depends on the seed and not on earlier draws
    // from the generator.
    _hooks.ConsumeSeed();
    return kColorTable[static_cast<std::size_t>(_random.Range(0, static_cast<int>(kColorTable.size())))];
}

std::shared_ptr<Ball> BubbleGridBuilder::NewBall(ItemColor color, engine::Vec2 position) {
    auto ball = std::make_shared<Ball>();
    ball->color = color;
    ball->position = position;
    _balls.push_back(ball);
    return ball;
}

// Marks the ball so that other holders see it as gone, then drops it from the container. The
// caller resets the cell's pointer. Pass a pointer held outside _balls, because erasing shifts the
// elements and would alter an aliased argument midway.
void BubbleGridBuilder::Destroy(const std::shared_ptr<Ball>& ball) {
    if (!ball) return;
    if (ball->state == BallState::InGrid) ++_version;
    ball->state = BallState::Destroyed;
    ball->target = nullptr;
    std::erase(_balls, ball);
}

void BubbleGridBuilder::DestroyAllBalls() {
    ++_version;
    for (auto& ball : _balls) {
        ball->state = BallState::Destroyed;
        ball->target = nullptr;
    }
    _balls.clear();
    for (Square& cell : _cells) cell.ball.reset();
}

template <class Visit>
void BubbleGridBuilder::ForNeighbours(int row, int col, Visit&& visit) {
    // Odd rows sit half a cell to the right: their neighbours above and below are col and col + 1,
    // an even row's are col - 1 and col.
    const int shift = row % 2 != 0 ? 0 : -1;
    // Row 2, column 3 has shift -1 and so meets columns 2 and 3 in rows 1 and 3; row 1, column 3
    // has shift 0 and meets columns 3 and 4. Places outside the grid come back null from GetSquare
    // and are skipped.
    const int around[6][2] = {{row, col - 1},         {row, col + 1},
                              {row - 1, col + shift}, {row - 1, col + shift + 1},
                              {row + 1, col + shift}, {row + 1, col + shift + 1}};
    for (const auto& [r, c] : around) {
        if (Square* cell = GetSquare(r, c)) visit(*cell);
    }
}

// The cell must be free, which AttachToFoundSquare checks first: a ball already there would lose
// its cell but stay in the container. The settled ball may itself pop or fall, so its state can be
// Destroyed on return.
int BubbleGridBuilder::Settle(const std::shared_ptr<Ball>& ball, Square& cell) {
    if (!cell.IsGridCell()) return 0;
    ++_version;
    ball->state = BallState::InGrid;
    ball->newBall = false;
    ball->target = nullptr;
    ball->path.clear();
    ball->position = cell.position;
    cell.ball = ball;

    int points = 0;
    auto index = [](const Square& s) { return static_cast<std::size_t>(s.row * kColumns + s.col); };
    // The colour group of the new ball.
    if (ball->color != ItemColor::Unbreakable) {
        std::fill(_mark.begin(), _mark.end(), 0);
        std::vector<Square*> group{&cell};
        _mark[index(cell)] = 1;
        // The group grows while it is walked, so the loop goes by index; push_back may move the
        // storage. Marking a cell as it is added keeps it from entering twice through two
        // neighbours.
        for (std::size_t i = 0; i < group.size(); ++i) {
            ForNeighbours(group[i]->row, group[i]->col, [&](Square& next) {
                if (_mark[index(next)] || !next.Occupied() || next.ball->color != ball->color) return;
                _mark[index(next)] = 1;
                group.push_back(&next);
            });
        }
        // The new ball counts too: two touching balls of its colour are enough, and the three give
        // 30 points.
        if (group.size() >= kMinimumGroup) {
            for (Square* popped : group) {
                Destroy(popped->ball);
                popped->ball.reset();
                points += kPopPoints;
            }
        }
    }
    // What no longer hangs from the top row falls.
    std::fill(_mark.begin(), _mark.end(), 0);
    // Spreads from the occupied top cells through touching balls of whatever colour, Unbreakable
    // included. It runs even when nothing popped, so a ball settled with no link to the top falls
    // at once for 20 points.
    std::vector<Square*> held;
    for (int c = 0; c < kColumns; ++c) {
        Square* top = GetSquare(0, c);
        if (top->Occupied()) {
            _mark[index(*top)] = 1;
            held.push_back(top);
        }
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        ForNeighbours(held[i]->row, held[i]->col, [&](Square& next) {
            if (_mark[index(next)] || !next.Occupied()) return;
            _mark[index(next)] = 1;
            held.push_back(&next);
        });
    }
    for (Square& any : _cells) {
        if (any.Occupied() && !_mark[index(any)]) {
            Destroy(any.ball);
            any.ball.reset();
            points += kDropPoints;
        }
    }
    return points;
}

Square* BubbleGridBuilder::NearestFreeCell(engine::Vec2 p, float radius) {
    Square* best = nullptr;
    float bestDistance = radius * radius;
    for (Square& cell : _cells) {
        if (cell.Occupied()) continue;
        const float d = (cell.position - p).SqrMagnitude();
        // Distances stay squared to spare the root. A cell exactly on the radius counts, and on a
        // tie the earlier cell in row order wins.
        if (d <= bestDistance && (!best || d < bestDistance)) {
            best = &cell;
            bestDistance = d;
        }
    }
    return best;
}

int BubbleGridBuilder::BallsInGrid() const {
    return static_cast<int>(std::count_if(_cells.begin(), _cells.end(), [](const Square& s) { return s.Occupied(); }));
}

}  // namespace kit::bubble
