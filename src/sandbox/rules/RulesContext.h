#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Decimal.h"
#include "sandbox/Database.h"
#include "sandbox/PeerClock.h"

namespace sandbox {

// How often something may be tried: a few tries go ahead at once, then each further try must
// wait, twice as long as the one before, up to a longest wait. Tries are forgotten after a quiet
// while, or when the caller says so (a login that succeeded).
struct ThrottleRule {
    int freeTries = 5;
    int firstWaitSeconds = 1;
    int longestWaitSeconds = 15 * 60;
    int forgetAfterSeconds = 24 * 3600;
};

// The settings the platform's rules read.
struct RulesOptions {
    PeerClock clock = [] { return std::chrono::system_clock::now(); };
    // The latest client version the catalogue announces.
    std::string mobileVersion = "1.0.0";
    // Where the games' rooms are: "host:port" of the room server, and the region named with it.
    std::string roomServerAddress = "127.0.0.1:5055";
    std::string roomRegion = "local";
    engine::Decimal registrationGift = *engine::Decimal::FromUnits(500, 2);
    engine::Decimal minimumWithdrawal = *engine::Decimal::FromUnits(1000, 2);
    // Catalogue, deposit packages and pictures (catalogue.json, images/).
    std::filesystem::path assetsDir = std::filesystem::path(VELMORA_ASSETS_DIR) / "sandbox";
    // How long a password-reset link works.
    int resetLinkSeconds = 3600;
    // How long a login session lives, and for how long at most the room server may keep the
    // peer's word that a session is live.
    int sessionLifetimeSeconds = 24 * 3600;
    int roomAnswerSeconds = 3600;
    // Logins by name and password, per account; requests for a gift code, per account.
    ThrottleRule loginTries = {5, 1, 15 * 60, 24 * 3600};
    ThrottleRule giftCodeRequests = {3, 60, 24 * 3600, 24 * 3600};
    // Pictures: the largest a player may upload, and how much of them one page of the game
    // history carries (the sessions after that go without).
    std::size_t largestPicture = 256 * 1024;
    std::size_t historyPagePictures = 1024 * 1024;
};

// What every part of the rules shares: the database, the settings and the address of the
// peer's own plain-HTTP pages.
class RulesContext {
public:
    RulesContext(Database& db, RulesOptions options) : _db(db), _options(std::move(options)) {}

    Database& Db() const { return _db; }
    const RulesOptions& Options() const { return _options; }
    std::int64_t Now() const { return EpochSeconds(_options.clock()); }

    // Set once the pages' port is bound, before any request is served.
    void SetPageBase(std::string base) { _pageBase = std::move(base); }
    // "http://127.0.0.1:<port>" + path.
    std::string PageUrl(std::string_view path) const { return _pageBase + std::string(path); }

private:
    Database& _db;
    RulesOptions _options;
    std::string _pageBase;
};

}  // namespace sandbox
