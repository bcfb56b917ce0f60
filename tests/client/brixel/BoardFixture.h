#pragma once

// Boards laid out from pictures of their cells, on devices of their own, for the board tests.
//
// Cells: R B G O P Y plain candies (red, blue, green, orange, purple, yellow), ? a random candy,
// . a cell without a tile, # a hole, C chocolate, M marshmallow, U unbreakable block, c cherry,
// w watermelon, H a horizontal striped red, V a vertical striped red, W a wrapped red, * a colour
// bomb. Layers, in a second picture of the same size: h honey, i ice, 1 syrup-1, 2 syrup-2.

#include <memory>
#include <string>
#include <vector>

#include "client/brixel/BoardSimulation.h"
#include "client/brixel/HeadlessBoardScene.h"
#include "engine/Device.h"
#include "engine/ManualClock.h"
#include "kits/match3/LevelJson.h"

namespace brixel_test {

using kit::match3::CandyColor;
using kit::match3::ElementType;
using kit::match3::Level;
using kit::match3::LevelTile;

inline std::unique_ptr<engine::Device> MakeDevice(double step = 1.0 / 60.0) {
    engine::DeviceOptions options;
    options.clock = std::make_unique<engine::ManualClock>(step);
    return std::make_unique<engine::Device>(std::move(options));
}

inline LevelTile Cell(char c) {
    using K = LevelTile::Kind;
    auto special = [](kit::match3::SpecialCandyType t) { return LevelTile{K::SpecialCandy, static_cast<int>(t)}; };
    switch (c) {
        case 'R':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::RedCandy)};
        case 'B':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::BlueCandy)};
        case 'G':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::GreenCandy)};
        case 'O':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::OrangeCandy)};
        case 'P':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::PurpleCandy)};
        case 'Y':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::YellowCandy)};
        case '?':
            return {K::Candy, static_cast<int>(kit::match3::CandyType::RandomCandy)};
        case '#':
            return {K::Hole, 0};
        case 'C':
            return {K::SpecialBlock, static_cast<int>(kit::match3::SpecialBlockType::Chocolate)};
        case 'M':
            return {K::SpecialBlock, static_cast<int>(kit::match3::SpecialBlockType::Marshmallow)};
        case 'U':
            return {K::SpecialBlock, static_cast<int>(kit::match3::SpecialBlockType::Unbreakable)};
        case 'c':
            return {K::Collectable, static_cast<int>(kit::match3::CollectableType::Cherry)};
        case 'w':
            return {K::Collectable, static_cast<int>(kit::match3::CollectableType::Watermelon)};
        case 'H':
            return special(kit::match3::SpecialCandyType::RedCandyHorizontalStriped);
        case 'V':
            return special(kit::match3::SpecialCandyType::RedCandyVerticalStriped);
        case 'W':
            return special(kit::match3::SpecialCandyType::RedCandyWrapped);
        case '*':
            return special(kit::match3::SpecialCandyType::ColorBomb);
        default:
            return {K::Plain, 0};
    }
}

inline ElementType Layer(char c) {
    switch (c) {
        case 'h':
            return ElementType::Honey;
        case 'i':
            return ElementType::Ice;
        case '1':
            return ElementType::Syrup1;
        case '2':
            return ElementType::Syrup2;
        default:
            return ElementType::None;
    }
}

inline Level LevelOf(const std::vector<std::string>& rows, const std::vector<std::string>& layers = {},
                     std::vector<CandyColor> colors = {CandyColor::Blue, CandyColor::Green, CandyColor::Orange,
                                                       CandyColor::Purple, CandyColor::Red, CandyColor::Yellow}) {
    Level level;
    level.id = 99;
    level.height = static_cast<int>(rows.size());
    level.width = static_cast<int>(rows.front().size());
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            LevelTile tile = Cell(rows[y][x]);
            if (!layers.empty()) tile.elementType = Layer(layers[y][x]);
            level.tiles.push_back(tile);
        }
    }
    level.availableColors = std::move(colors);
    level.availableBoosters = {true, true, true, true};
    return level;
}

// One board on a device of its own, loaded from a picture.
struct BoardRig {
    explicit BoardRig(const Level& level, BoardSimulation::Options options = {}, double step = 1.0 / 60.0)
        : device(MakeDevice(step)), sim(std::make_unique<BoardSimulation>(*device, options)) {
        loaded = sim->Load(kit::match3::LevelJson::Write(level));
    }
    GameBoard& board() { return sim->Board(); }
    HeadlessBoardScene& scene() { return sim->Scene(); }
    // The cell as the picture letter of its tile ('.' for none).
    char At(int x, int y) {
        const kit::match3::Tile* t = board().GetTile(x, y);
        if (!t) return board().IsHole(x, y) ? '#' : '.';
        const std::string& name = t->GetGameObject().Name();
        if (name == "RedCandy") return 'R';
        if (name == "BlueCandy") return 'B';
        if (name == "GreenCandy") return 'G';
        if (name == "OrangeCandy") return 'O';
        if (name == "PurpleCandy") return 'P';
        if (name == "YellowCandy") return 'Y';
        if (name == "Chocolate") return 'C';
        if (name == "Marshmallow") return 'M';
        if (name == "Unbreakable") return 'U';
        if (name == "Cherry") return 'c';
        if (name == "Watermelon") return 'w';
        if (name == "ColorBomb") return '*';
        if (name.find("StripedHorizontal") != std::string::npos) return 'H';
        if (name.find("StripedVertical") != std::string::npos) return 'V';
        if (name.find("Wrapped") != std::string::npos) return 'W';
        return '?';
    }
    std::vector<std::string> Picture() {
        std::vector<std::string> rows;
        for (int y = 0; y < board().level.height; ++y) {
            std::string row;
            for (int x = 0; x < board().level.width; ++x) row += At(x, y);
            rows.push_back(row);
        }
        return rows;
    }
    // Puts a tile of the picture letter on an empty cell.
    kit::match3::Tile* Put(int x, int y, char c) {
        engine::Device::Scope scope(*device);
        kit::match3::Tile* t = board().CreateTileFromLevel(Cell(c), x, y);
        if (t) {
            t->GetGameObject().GetTransform().SetPosition(board().tilePositions[x + y * board().level.width]);
            board().SetTile(t, x, y);
        }
        return t;
    }

    std::unique_ptr<engine::Device> device;
    std::unique_ptr<BoardSimulation> sim;
    bool loaded = false;
};

}  // namespace brixel_test
