#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sandbox/HttpLimits.h"
#include "sandbox/PeerClock.h"

namespace sandbox {

class Accounts;
class Certificate;
class Database;
class ServerThread;

// The rifle game's score service, beside the platform's services: one POST to "/api/" with the
// form field "data" holding a JSON request {"sessionId", "call", ...}; the reply is a JSON object
// whose "error" is 0 or one of the game's error codes. A request names its player only through a
// live platform session, so one player's requests never touch another's data. Its tables live in
// the peer's database (rifle_*), created when missing.
//
// What it keeps per player: name, experience, country, the two currencies, owned weapons with
// levels, a linked social id, the days whose quest was completed and the weeks of the
// tournaments joined (with the experience at entry: a tournament ranks the experience gained).
class ScoreService {
public:
    static constexpr int MaxWeaponLevel = 5;
    static constexpr std::int32_t MaxExpPerCall = 100000;
    static constexpr std::size_t MaxNameBytes = 32;
    static constexpr int RatingRows = 50;

    ScoreService(Database& db, const Accounts& accounts, PeerClock clock);
    ~ScoreService();

    // Serves over TLS with the peer's certificate on 127.0.0.1:port (0: any free port).
    void Start(const Certificate& certificate, const HttpLimits& limits, int port);
    void Stop();
    int Port() const;

    // The reply to one request's JSON text.
    std::string Answer(std::string_view requestText);

private:
    struct Player {
        std::int64_t id = 0;
        std::string userId;
        std::string name;
        std::int64_t exp = 0;
        std::int64_t country = 0;
        std::int64_t coins = 0;
        std::int64_t dollars = 0;
    };

    void CreateTables();
    std::int64_t Now() const;
    Player LoadPlayer(const std::string& userId);
    nlohmann::ordered_json Handle(const std::string& call, const nlohmann::json& request, Player& player);
    nlohmann::ordered_json Quest(std::int64_t day) const;
    nlohmann::ordered_json Rating(const Player& player, bool countryOnly);
    nlohmann::ordered_json CurrentTournament(const Player& player);
    nlohmann::ordered_json FinishedTournament(const Player& player);

    Database& _db;
    const Accounts& _accounts;
    PeerClock _clock;
    std::unique_ptr<ServerThread> _server;
};

}  // namespace sandbox
