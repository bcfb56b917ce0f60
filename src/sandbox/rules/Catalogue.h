#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/Money.h"
#include "sandbox/RouteTable.h"
#include "sandbox/rules/RulesContext.h"
#include "sandbox/wire/CatalogueMessages.h"

namespace sandbox {

// One table a game offers: who may sit down for how much, and what the winner takes.
struct GameTable {
    Cents buyIn = 0;
    int roomSize = 0;
    Cents prize = 0;
};

// The computer that a practice game seats against the player.
struct ComputerPlayer {
    std::string name;
    int aiDifficulty = 0;
    int weakMoveInterval = 0;
    int weakMoveRank = 0;
};

struct CatalogueGame {
    wire::GameInfoMessage info;  // the picture and bundle addresses are filled when served
    std::string iconFile;
    std::string howToPlayFile;
    int playerTtl = 0;
    int emptyRoomTtl = 0;
    std::vector<GameTable> tables;
    // One [min, max] per game instruction; each game start draws every value anew.
    std::vector<std::pair<std::int32_t, std::int32_t>> instructions;
    std::optional<ComputerPlayer> practiceOpponent;

    const std::string& Id() const { return *info.GameId; }
    const std::string& Name() const { return *info.GameName; }
};

struct MoneyPackage {
    std::string id;
    Cents price = 0;
    Cents credit = 0;
    std::string payPalAmount;
    std::string imageFile;
};

// The games, their tables, the deposit packages and the pictures, read once from the assets
// folder (catalogue.json and images/*.png) at start.
class Catalogue {
public:
    // Throws std::runtime_error naming the file and what is wrong with it.
    explicit Catalogue(const RulesContext& context);

    const std::vector<CatalogueGame>& Games() const { return _games; }
    const CatalogueGame* FindGame(std::string_view gameId) const;
    const GameTable* FindTable(const CatalogueGame& game, Cents buyIn, int roomSize) const;
    const std::vector<MoneyPackage>& Packages() const { return _packages; }
    const MoneyPackage* FindPackage(std::string_view id) const;
    std::vector<std::int32_t> DrawInstructions(const CatalogueGame& game) const;

    // "GetGeneralAssetInfo", "GetGamesInfo", "GetGameOptions".
    Reply GetGeneralAssetInfo(const Call& call) const;
    Reply GetGamesInfo(const Call& call) const;
    Reply GetGameOptions(const Call& call) const;
    // GET /images/<file> on the plain-HTTP port.
    Reply Picture(std::string_view file) const;
    std::string PictureUrl(std::string_view file) const;

private:
    const RulesContext& _context;
    std::vector<CatalogueGame> _games;
    std::vector<MoneyPackage> _packages;
    std::map<std::string, std::string, std::less<>> _pictures;  // file name -> PNG bytes
};

}  // namespace sandbox
