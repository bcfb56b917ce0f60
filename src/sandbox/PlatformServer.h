#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/ClientSettings.h"
#include "sandbox/HttpLimits.h"
#include "sandbox/RouteTable.h"
#include "sandbox/rules/RulesContext.h"

namespace sandbox {

class Accounts;
class Certificate;
class Database;
class DataFolderLock;
class PlatformRules;
class ScoreService;
class ServerThread;
struct OutboxMessage;

// Ports of the four services and of the plain-HTTP endpoints (address echo and probe);
// 0 asks for any free port.
struct ServicePorts {
    int accounts = 5002;
    int gamesMetadata = 5006;
    int games = 5004;
    int money = 5008;
    int endpoints = 5010;
    // The rifle score service; by default any free port (the settings file names it).
    int score = 0;
};

inline constexpr const char* kAccountsService = "UserAcountsServices.svc";
inline constexpr const char* kGamesMetadataService = "GamesMetadataServices.svc";
inline constexpr const char* kGamesService = "GamesServices.svc";
inline constexpr const char* kMoneyService = "MoneyServices.svc";

// The rules' settings (clock, announced version, room server, amounts, assets) and where
// the peer serves and keeps its data.
struct PlatformOptions : RulesOptions {
    // Holds platform.sqlite, the certificate and its key (kept across restarts, so the pin in
    // the settings file stays valid) and the lock that keeps a second peer off the folder.
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;  // the client settings file; none written when empty
    ServicePorts ports;
    // For every one of the peer's HTTP servers.
    HttpLimits http;
    // The ids the client sends while nobody is logged in.
    std::string defaultSessionId = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    std::string defaultUserId = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
};

// The local platform peer: the four services over HTTPS on loopback with a self-signed
// certificate kept in the data folder, routing POST "/<service>/<operation>" through a route table to the platform's
// rules (rules/PlatformRules.h), plus over plain HTTP the address echo ("/ip"), the
// reachability probe ("/probe"), the pictures, the payment page and the password-reset page; and
// on a TLS port of its own the rifle score service (score/ScoreService.h).
class PlatformServer {
public:
    explicit PlatformServer(PlatformOptions options);
    ~PlatformServer();
    PlatformServer(const PlatformServer&) = delete;
    PlatformServer& operator=(const PlatformServer&) = delete;

    // Locks the data folder, opens the database, reads the catalogue, loads or makes the
    // certificate, binds every port and writes the settings file. Throws std::runtime_error with
    // the reason (a second peer on the same data folder, among others); nothing stays running then.
    void Start();
    // Stops every server and joins its threads. Also done by the destructor.
    void Stop();

    void Route(const std::string& service, const std::string& operation, Handler handler);
    RouteTable& Routes() { return _routes; }
    Database& Db();
    // Valid after Start, like the database.
    PlatformRules& Rules();
    sandbox::Accounts& Accounts();
    // What the peer "sent" to a mail address or phone number (everything when empty).
    std::vector<OutboxMessage> Outbox(std::string_view recipient = {});
    // Puts money on a user's account without a payment (tests, the demo).
    void Credit(const std::string& userId, const engine::Decimal& amount);

    // Valid after Start.
    ServicePorts Ports() const;
    const std::string& PublicKeyHex() const { return _publicKeyHex; }
    ClientSettings Settings() const;
    // "UserAcountsServices.svc listening on https://127.0.0.1:5002", one per service, then
    // "probe listening on http://127.0.0.1:5010".
    std::vector<std::string> ReadyLines() const;

private:
    void Serve(ServerThread& server, std::string_view service);
    void ServePages(ServerThread& server);

    PlatformOptions _options;
    RouteTable _routes;
    std::unique_ptr<DataFolderLock> _lock;
    std::unique_ptr<Database> _database;
    std::unique_ptr<PlatformRules> _rules;
    std::unique_ptr<Certificate> _certificate;
    std::string _publicKeyHex;
    std::array<std::unique_ptr<ServerThread>, 4> _services;
    std::unique_ptr<ServerThread> _endpoints;
    std::unique_ptr<ScoreService> _score;
};

}  // namespace sandbox
