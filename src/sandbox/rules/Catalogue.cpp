/*
 * Loads the games, tables, deposit packages and pictures into memory once, then answers lookups
 * and requests from there. The constructor validates the JSON entry by entry, sorts the games and
 * reads the pictures they name, and it throws at the first problem, so a constructed catalogue is
 * complete. Nothing changes the lists afterwards, which is why the find methods can return
 * pointers into them. Money is kept in cents inside, and web addresses are added only when a reply
 * is built.
 */
#include "sandbox/rules/Catalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "sandbox/Envelope.h"
#include "sandbox/Secrets.h"

namespace sandbox {

namespace {

using nlohmann::json;

// Binary mode keeps the bytes as they are, which the pictures need; the JSON text is read the same
// way.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The amount must be a JSON string: a bare number such as 5 is refused like malformed text, which
// avoids rounding through floating point. Zero is allowed here because a free table needs it;
// callers that need more check for it.
Cents Amount(const json& value, const char* what) {
    const auto cents = value.is_string() ? ParseCents(value.get<std::string>()) : std::nullopt;
    if (!cents || *cents < 0) {
        throw std::runtime_error(std::string(what) + " is not an amount of whole cents: " + value.dump());
    }
    return *cents;
}

// Each key is fetched with at(), which throws when it is missing, and get() throws on an
// unsuitable type. A gap in the entry therefore stops loading instead of leaving a default behind.
CatalogueGame ReadGame(const json& entry) {
    CatalogueGame game;
    wire::GameInfoMessage& info = game.info;
    info.GameId = entry.at("GameId").get<std::string>();
    info.GameName = entry.at("GameName").get<std::string>();
    info.Genre = entry.at("Genre").get<std::string>();
    info.Description = entry.at("Description").get<std::string>();
    info.Order = entry.at("Order").get<std::int32_t>();
    info.CloudAppId = entry.at("CloudAppId").get<std::string>();
    info.StopGameDisconnectionSeconds = entry.at("StopGameDisconnectionSeconds").get<std::int32_t>();
    info.MaxPlayTimeSeconds = entry.at("MaxPlayTimeSeconds").get<std::int32_t>();
    info.MaxResumeTimeSeconds = entry.at("MaxResumeTimeSeconds").get<std::int32_t>();
    info.MaxStartTimeSeconds = entry.at("MaxStartTimeSeconds").get<std::int32_t>();
    info.LossOnAbandon = entry.at("LossOnAbandon").get<bool>();
    info.WebMobilePortraitMode = entry.at("WebMobilePortraitMode").get<bool>();
    info.AssetBundleVersion = 1;
    info.AssetBundleDevVersion = 1;
    game.playerTtl = entry.at("PlayerTtl").get<int>();
    game.emptyRoomTtl = entry.at("EmptyRoomTtl").get<int>();
    game.iconFile = entry.at("icon").get<std::string>();
    game.howToPlayFile = entry.at("howToPlay").get<std::string>();
    for (const json& range : entry.at("instructions")) {
        // The shape is tested before the elements are compared, so range[0] and range[1] exist by
        // then. Equal ends are valid: [3, 3] is a fixed value of 3.
        if (!range.is_array() || range.size() != 2 || range[1].get<std::int32_t>() < range[0].get<std::int32_t>()) {
            throw std::runtime_error("an instruction range is not [min, max]: " + range.dump());
        }
        game.instructions.emplace_back(range[0].get<std::int32_t>(), range[1].get<std::int32_t>());
    }
    const json& opponent = entry.at("practiceOpponent");
    // The key has to be present, but null is a valid value and means that the game has no computer
    // opponent.
    if (!opponent.is_null()) {
        game.practiceOpponent =
            ComputerPlayer{opponent.at("UserName").get<std::string>(), opponent.at("AIDifficulty").get<int>(),
                           opponent.at("WeakMoveInterval").get<int>(), opponent.at("WeakMoveRank").get<int>()};
    }
    for (const json& table : entry.at("tables")) {
        GameTable offer{Amount(table.at("BuyIn"), "BuyIn"), table.at("RoomSize").get<int>(),
                        Amount(table.at("Prize"), "Prize")};
        // A free table (nothing in, nothing out) is where robots may play.
        const bool free = offer.buyIn == 0 && offer.prize == 0;
        // Buy-in and prize must be both zero or both positive: 0 with 0 passes, while 0 with 500
        // or 500 with 0 is refused. Two seats are the minimum in either case.
        if ((!free && (offer.buyIn <= 0 || offer.prize <= 0)) || offer.roomSize < 2) {
            throw std::runtime_error("a table needs a buy-in, two seats or more and a prize: " + table.dump());
        }
        game.tables.push_back(offer);
    }
    if (game.Id().empty() || game.Name().empty() || game.tables.empty()) {
        throw std::runtime_error("a game needs an id, a name and tables");
    }
    return game;
}

// Without separators or a leading dot, a name cannot point outside the images folder: "chess.png"
// passes, while "../a.png", "a/b.png" and ".." do not.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

}  // namespace

Catalogue::Catalogue(const RulesContext& context) : _context(context) {
    const auto folder = context.Options().assetsDir;
    const auto file = folder / "catalogue.json";
    // The block adds the catalogue's path to errors from reading, parsing and validation alike, as
    // those messages name only the bad value.
    try {
        const json seed = json::parse(ReadFile(file));
        for (const json& entry : seed.at("games")) {
            _games.push_back(ReadGame(entry));
        }
        // Replies list the games in this order. Sorting has to happen here, before a pointer into
        // the list is handed out, because it moves the elements.
        std::ranges::sort(_games, {}, [](const CatalogueGame& game) { return game.info.Order; });
        for (const json& entry : seed.at("packages")) {
            MoneyPackage package{entry.at("Id").get<std::string>(), Amount(entry.at("Price"), "Price"),
                                 Amount(entry.at("Amount"), "Amount"), entry.at("PayPalAmount").get<std::string>(),
                                 entry.at("image").get<std::string>()};
            // Stricter than Amount, which lets zero through: a package must cost something and pay
            // something.
            if (package.id.empty() || package.price <= 0 || package.credit <= 0) {
                throw std::runtime_error("a package needs an id, a price and a credit");
            }
            _packages.push_back(std::move(package));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot read the catalogue " + file.string() + ": " + e.what());
    }

    // Names are collected from both lists first, so that one loop checks each name before it is
    // used as a path.
    std::vector<std::string> wanted;
    for (const auto& game : _games) {
        wanted.push_back(game.iconFile);
        wanted.push_back(game.howToPlayFile);
    }
    for (const auto& package : _packages) {
        wanted.push_back(package.imageFile);
    }
    for (const auto& name : wanted) {
        if (!IsPlainFileName(name)) {
            throw std::runtime_error("cannot read the catalogue " + file.string() +
                                     ": not a plain picture file name: " + name);
        }
        // A picture shared by several games or packages is read once.
        if (!_pictures.contains(name)) {
            _pictures.emplace(name, ReadFile(folder / "images" / name));
        }
    }
}

// Returns null for an unknown id. The pointer refers to the catalogue's own entry and stays valid
// for as long as the catalogue lives.
const CatalogueGame* Catalogue::FindGame(std::string_view gameId) const {
    auto it = std::ranges::find_if(_games, [&](const CatalogueGame& game) { return game.Id() == gameId; });
    return it == _games.end() ? nullptr : &*it;
}

// Buy-in and room size must both match exactly; if two tables share them, the first one listed is
// returned.
const GameTable* Catalogue::FindTable(const CatalogueGame& game, Cents buyIn, int roomSize) const {
    auto it = std::ranges::find_if(
        game.tables, [&](const GameTable& table) { return table.buyIn == buyIn && table.roomSize == roomSize; });
    return it == game.tables.end() ? nullptr : &*it;
}

const MoneyPackage* Catalogue::FindPackage(std::string_view id) const {
    auto it = std::ranges::find(_packages, id, &MoneyPackage::id);
    return it == _packages.end() ? nullptr : &*it;
}

// Draws one value per range, in the order of the ranges, so a value's position tells which
// instruction it belongs to. A game without ranges gives an empty list.
std::vector<std::int32_t> Catalogue::DrawInstructions(const CatalogueGame& game) const {
    std::vector<std::int32_t> values;
    for (const auto& [low, high] : game.instructions) {
        // The difference is taken in 64 bits because the ends of a 32-bit range can lie further
        // apart than 32 signed bits hold. For [3, 7] the width is 5, so an offset of 0 to 4 yields
        // 3 to 7.
        const auto width = static_cast<std::uint64_t>(std::int64_t(high) - low) + 1;
        const std::int64_t offset = width > UINT32_MAX ? secrets::RandomBelow(UINT32_MAX)
                                                       : secrets::RandomBelow(static_cast<std::uint32_t>(width));
        values.push_back(static_cast<std::int32_t>(low + offset));
    }
    return values;
}

// The body must decode, but its content is not used and no user is looked up.
Reply Catalogue::GetGeneralAssetInfo(const Call& call) const {
    if (!engine::json::Decode<wire::PlatformFlags>(call.body).Decoded()) {
        return Refused(codes::kInvalidInput, "Invalid request");
    }
    wire::GeneralAssetInfo info;
    info.GeneralAssetBundleDevLink = _context.PageUrl("/bundles/");
    info.GeneralAssetBundleDevVersion = 1;
    info.GeneralAssetBundleLink = _context.PageUrl("/bundles/");
    info.GeneralAssetBundleVersion = 1;
    info.MobileVersion = _context.Options().mobileVersion;
    info.MobileLatestVersionLink = _context.PageUrl("/update");
    info.MobileSpecialUpgradeMessage = "";
    return Enveloped(info);
}

Reply Catalogue::GetGamesInfo(const Call& call) const {
    if (!engine::json::Decode<wire::PlatformFlags>(call.body).Decoded()) {
        return Refused(codes::kInvalidInput, "Invalid request");
    }
    wire::GamesInfoResponseMessage reply;
    for (const auto& game : _games) {
        // Addresses are set on a copy, so the stored entry stays without them and each reply
        // builds them afresh.
        wire::GameInfoMessage info = game.info;
        info.Icon = PictureUrl(game.iconFile);
        info.InstructionsImage = PictureUrl(game.howToPlayFile);
        info.WebDevGameLink = _context.PageUrl("/bundles/" + game.Name() + "/");
        reply.Games.push_back(std::move(info));
    }
    return Enveloped(reply);
}

// Amounts leave as decimals. A client sends the chosen buy-in and room size back to
// SearchOpponents, which converts to cents and finds the same table.
Reply Catalogue::GetGameOptions(const Call& call) const {
    return WithRequest<wire::GameOptionsRequest>(call, [&](const wire::GameOptionsRequest& request) {
        const CatalogueGame* game = FindGame(request.GameId);
        if (game == nullptr) {
            return Refused(codes::kGameNotExists, "Game does not exist");
        }
        wire::GameOptionsResponse reply;
        for (const auto& table : game->tables) {
            reply.GamesOptions.push_back({FromCents(table.buyIn), FromCents(table.prize), table.roomSize});
        }
        return Enveloped(reply);
    });
}

// Only names loaded at start are found. The requested name is compared with the map's keys and
// never used as a path, so a request cannot cause a file to be read.
Reply Catalogue::Picture(std::string_view file) const {
    auto it = _pictures.find(file);
    if (it == _pictures.end()) {
        return Reply{404, "no such picture", "text/plain"};
    }
    return Reply{200, it->second, "image/png"};
}

// Builds the address under which Picture is reached, so the path here has to agree with that
// route.
std::string Catalogue::PictureUrl(std::string_view file) const {
    return _context.PageUrl("/images/" + std::string(file));
}

}  // namespace sandbox
