/*
 * Plays match-3 games by script on client devices and checks what the result popups and balances
 * show. PlayBrixelMove is meant to be called again and again: it makes at most one drag per call
 * and returns at once when the board is not ready. Once BrixelResult finds a popup,
 * CheckBrixelScores compares both devices and returns the scores that CheckBrixelSettlement needs
 * for its verdicts and money checks. Pacing and move counts live in BrixelPlayer, while the rest
 * is read from the device at each call. A check that does not hold throws.
 */
#include "apps/velmora/BrixelRoad.h"

#include <iostream>
#include <stdexcept>

#include "client/brixel/GameBoard.h"
#include "client/brixel/GameScene.h"
#include "client/brixel/OnlineInput.h"
#include "client/brixel/TimesUpPopup.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Text.h"

namespace {

GameScene* SceneOf(engine::Device& device) { return device.FindObjectOfType<GameScene>(); }

// The device's own board: the one at its current user's index.
GameBoard* OwnBoard(engine::Device& device) {
    const VelmoraDataManager* data = VelmoraDataManager::instance(device);
    OnlineInput* sync = OnlineInput::instance(device);
    // Null means the device has no data manager, user or input object at the moment.
    // PlayBrixelMove takes that as a reason to skip the call, OwnScore as an error.
    if (!data || !data->CurrentUser || !sync) return nullptr;
    return sync->Board(data->CurrentUser->Index);
}

int OwnScore(engine::Device& device) {
    GameBoard* board = OwnBoard(device);
    if (!board) throw std::runtime_error("a device that shows a result has no board of its own");
    return board->gameState.score;
}

bool Quiet(GameBoard& board) {
    // The board's own flag is not enough here: a tile still moved by a tween is away from its
    // resting place, and a drag aimed at that place could miss it.
    if (!board.IsQuiet()) return false;
    for (kit::match3::Tile* tile : board.tiles) {
        if (tile && engine::tween::IsMovedByTween(&tile->GetGameObject())) return false;
    }
    return true;
}

std::string Verdict(TimesUpPopup& popup) {
    // A popup without the label gives an empty verdict, which matches none of the expected texts
    // and so fails the checks.
    const engine::ui::Text* text = popup.winLoseText.Get();
    return text ? text->GetText() : std::string();
}

}  // namespace

void PlayBrixelMove(BrixelPlayer& player, int style) {
    engine::Device& device = *player.device;
    const double now = device.Time().GameTime();
    GameBoard* board = OwnBoard(device);
    GameScene* scene = SceneOf(device);
    // Each condition just skips this call and leaves the player unchanged, so the next call tries
    // again. The null tests come before the scene and board are dereferenced.
    if (now < player.nextMove || !board || !scene || scene->gameFinished || !Quiet(*board)) return;
    engine::Device::Scope scope(device);
    // Rules out empty cells, blocks and tiles lying on an ice cell. The null test has to come
    // first, as the other two read the tile.
    auto pickable = [&](const kit::match3::Tile* t) {
        return t && !kit::match3::IsBlock(t) &&
               board->level.At(t->x, t->y).elementType != kit::match3::ElementType::Ice;
    };
    std::vector<GameBoard::Swap> swaps;
    for (const GameBoard::Swap& swap : board->possibleSwaps) {
        if (pickable(swap.tileA) && pickable(swap.tileB)) swaps.push_back(swap);
    }
    // With no usable swap nextMove stays as it is, so the search is repeated on the next call
    // rather than 1.5 s later.
    if (swaps.empty()) return;
    // With 5 swaps, style 0 picks indexes 0, 1, 2 on its first three moves, while style 1 picks 3,
    // 1, 4 (3, 6 and 9 modulo 5). The modulo keeps the index in range as the list changes size.
    const GameBoard::Swap& swap =
        swaps[static_cast<std::size_t>(player.moves * (2 * style + 1) + style * 3) % swaps.size()];
    auto point = [&](const kit::match3::Tile* t) {
        // Positions are stored row by row: on a board 9 wide, the tile at x 2, y 3 is entry 2 + 3
        // * 9 = 29. The camera then turns that world point into the screen point the pointer
        // needs.
        const engine::Vec3 world = board->tilePositions[static_cast<std::size_t>(t->x + t->y * board->level.width)];
        const engine::Vec3 screen = engine::Camera::MainOf(device)->WorldToScreenPoint(world);
        return engine::Vec2{screen.x, screen.y};
    };
    engine::ui::Driver(device).Drag(point(swap.tileA), point(swap.tileB), 3);
    // The count is printed with the result and also feeds the index above, so each drag moves the
    // choice on.
    ++player.moves;
    player.nextMove = now + 1.5;
}

TimesUpPopup* BrixelResult(engine::Device& device) {
    GameScene* scene = SceneOf(device);
    if (!scene) return nullptr;
    // Either variant may be the one in use, so both paths are tried; a path with no entry or an
    // empty reference is passed over.
    for (const char* path : {GameScene::kTimesUpPopup, GameScene::kTimesUpPopupMobile}) {
        const auto found = scene->popupObjects.find(path);
        engine::GameObject* popup = found == scene->popupObjects.end() ? nullptr : found->second.Get();
        // The popup object can exist while hidden, so only one active in the hierarchy counts as a
        // result.
        if (popup && popup->ActiveInHierarchy()) {
            if (auto* result = popup->GetComponent<TimesUpPopup>()) return result;
        }
    }
    return nullptr;
}

std::vector<std::string> BrixelResultLines(TimesUpPopup& popup) {
    std::vector<std::string> out;
    for (const auto& line : popup.scoreTexts) {
        // Hidden lines are left out, so the size of the list is the number of scores on show; the
        // checks below rely on that.
        if (line.Get() && line.Get()->GetGameObject().ActiveSelf()) out.push_back(line.Get()->GetText());
    }
    return out;
}

void LeaveBrixelResult(BrixelPlayer& player) {
    engine::Device& device = *player.device;
    TimesUpPopup* result = BrixelResult(device);
    if (!result) throw std::runtime_error(player.name + " shows no result to leave");
    engine::Device::Scope scope(device);
    engine::ui::Driver driver(device);
    // The path is built from the popup that was found, so the same code presses the exit of either
    // variant.
    const std::string exit = engine::ui::Driver::PathOf(result->GetGameObject()) + "/ExitButton";
    if (!driver.Click(exit))
        throw std::runtime_error(player.name + ": nothing took the click on " + exit);
}

std::vector<int> CheckBrixelScores(const std::vector<BrixelPlayer>& players) {
    // The comparisons use 1 - i for the other player (0 gives 1, 1 gives 0), which works for
    // exactly two.
    if (players.size() != 2) throw std::runtime_error("a Brixel group game of the road has two players");
    // Both devices are read before anything is compared, because the first player's lines have to
    // match the second player's score.
    std::vector<std::vector<std::string>> lines;
    std::vector<int> scores;
    for (const BrixelPlayer& player : players) {
        TimesUpPopup* result = BrixelResult(*player.device);
        if (!result) throw std::runtime_error(player.name + " shows no result");
        lines.push_back(BrixelResultLines(*result));
        scores.push_back(OwnScore(*player.device));
        std::cout << "  " << player.name << ": " << player.moves << " moves; result \"" << Verdict(*result) << "\"";
        for (const std::string& line : lines.back()) std::cout << ", " << line;
        std::cout << "\n";
    }
    // Each lists itself first as "Your score is": the other's lines must match its own.
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The size is tested before the lines are indexed. With Ann at 120 and Ben at 90, Ann's
        // popup must read "Your score is: 120" and then "Ben: 90", and Ben's the reverse.
        if (lines[i].size() != 2) throw std::runtime_error(players[i].name + "'s result does not list both players");
        if (lines[i][0] != "Your score is: " + std::to_string(scores[i]) ||
            lines[i][1] != players[1 - i].name + ": " + std::to_string(scores[1 - i])) {
            throw std::runtime_error("the two devices show different scores");
        }
    }
    return scores;
}

void CheckBrixelSettlement(const std::vector<BrixelPlayer>& players, const std::vector<int>& scores,
                           const std::vector<engine::Decimal>& before, const std::vector<engine::Decimal>& after,
                           const engine::Decimal& prize) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        // All four lists are read by the same index, so they must share the players' order. The
        // subtraction can yield no value, which is reported instead of being used.
        const std::optional<engine::Decimal> gained = after[i].Subtract(before[i]);
        if (!gained) throw std::runtime_error(players[i].name + "'s balance change does not fit a decimal");
        TimesUpPopup* result = BrixelResult(*players[i].device);
        // If the popup is gone the verdict is empty, and the comparison below throws.
        const std::string verdict = result ? Verdict(*result) : std::string();
        std::cout << "  " << players[i].name << ": " << verdict << " balance " << after[i].ToString() << " (+"
                  << gained->ToString() << ")\n";
        const bool won = scores[i] > scores[1 - i];
        const bool tie = scores[i] == scores[1 - i];
        // The verdict is worked out from the scores alone: 120 against 90 expects "You Won!" on
        // the first device and "You Lose." on the second, 90 against 90 the tie text on both.
        const char* expected = tie ? "Game over with a tie." : (won ? "You Won!" : "You Lose.");
        if (verdict != expected) throw std::runtime_error(players[i].name + "'s device shows the wrong verdict");
        // A winner going from 10 to 18 passes only with a prize of 8. On a tie neither money check
        // applies, so the balance change is just printed.
        if (won && *gained != prize) throw std::runtime_error("the winner's balance did not grow by the prize");
        if (!won && !tie && *gained != engine::Decimal()) throw std::runtime_error("the loser's balance changed");
    }
}

void CheckBrixelPracticeResult(const BrixelPlayer& player) {
    TimesUpPopup* result = BrixelResult(*player.device);
    if (!result) throw std::runtime_error("the practice game shows no result");
    const std::vector<std::string> lines = BrixelResultLines(*result);
    std::cout << "  " << player.moves << " moves; \"" << Verdict(*result) << "\", "
              << (lines.empty() ? std::string("no score") : lines.front()) << "\n";
    // A practice game has no opponent, so a second score line is as much a failure as another
    // verdict.
    if (Verdict(*result) != "You Won!" || lines.size() != 1) {
        throw std::runtime_error("the practice result is not the player's own win");
    }
}
