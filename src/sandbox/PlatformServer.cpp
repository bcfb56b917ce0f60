#include "sandbox/PlatformServer.h"

#include <httplib.h>

#include <stdexcept>

#include "sandbox/Certificate.h"
#include "sandbox/DataFolderLock.h"
#include "sandbox/Database.h"
#include "sandbox/Guid.h"
#include "sandbox/ServerThread.h"
#include "sandbox/rules/PlatformRules.h"
#include "sandbox/rules/Schema.h"
#include "sandbox/score/ScoreService.h"

namespace sandbox {

namespace {

constexpr const char* kHost = "127.0.0.1";

struct ServiceEntry {
    const char* name;
    int ServicePorts::*port;
};

// In the order of the ports option: accounts, games metadata, games, money.
constexpr std::array<ServiceEntry, 4> kServices{{
    {kAccountsService, &ServicePorts::accounts},
    {kGamesMetadataService, &ServicePorts::gamesMetadata},
    {kGamesService, &ServicePorts::games},
    {kMoneyService, &ServicePorts::money},
}};

// The payment page lives on the money service's TLS port.
std::string PaymentPageBase(int moneyPort) {
    return std::string("https://") + kHost + ":" + std::to_string(moneyPort) + "/pay";
}

}  // namespace

PlatformServer::PlatformServer(PlatformOptions options) : _options(std::move(options)) {}

PlatformServer::~PlatformServer() { Stop(); }

void PlatformServer::Route(const std::string& service, const std::string& operation, Handler handler) {
    _routes.Route(service, operation, std::move(handler));
}

Database& PlatformServer::Db() {
    if (_database == nullptr) {
        throw std::logic_error("the platform server has not started");
    }
    return *_database;
}

PlatformRules& PlatformServer::Rules() {
    if (_rules == nullptr) {
        throw std::logic_error("the platform server has not started");
    }
    return *_rules;
}

Accounts& PlatformServer::Accounts() { return Rules().Users(); }

std::vector<OutboxMessage> PlatformServer::Outbox(std::string_view recipient) {
    return Rules().Users().Outbox(recipient);
}

void PlatformServer::Credit(const std::string& userId, const engine::Decimal& amount) {
    Rules().Money().Credit(userId, amount);
}

void PlatformServer::Start() {
    if (_endpoints != nullptr) {
        throw std::logic_error("the platform server is already running");
    }
    if (!IsUpperGuid(_options.defaultSessionId) || !IsUpperGuid(_options.defaultUserId)) {
        throw std::runtime_error("default ids must be upper-case GUIDs of 36 characters");
    }
    try {
        _lock = std::make_unique<DataFolderLock>(_options.dataDir);
        _database = std::make_unique<Database>(_options.dataDir);
        MigrateSchema(*_database);
        _rules = std::make_unique<PlatformRules>(*_database, _options);
        _certificate = std::make_unique<Certificate>(Certificate::LoadOrCreate(_options.dataDir, kHost));
        _publicKeyHex = _certificate->PublicKeyHex();

        // The pages first: the services' replies carry their address.
        _endpoints = std::make_unique<ServerThread>(std::make_unique<httplib::Server>(), _options.http);
        ServePages(*_endpoints);
        _endpoints->Start(kHost, _options.ports.endpoints);
        _rules->SetPageBase(std::string("http://") + kHost + ":" + std::to_string(_endpoints->Port()));
        _rules->Install(_routes);

        for (std::size_t i = 0; i < kServices.size(); ++i) {
            _services[i] = std::make_unique<ServerThread>(
                std::make_unique<httplib::SSLServer>(_certificate->Cert(), _certificate->Key()), _options.http);
            Serve(*_services[i], kServices[i].name);
            const bool money = std::string_view(kServices[i].name) == kMoneyService;
            if (money) {
                // The payment page is opened by the player's browser, over TLS only.
                _services[i]->Get("/pay", [this](const httplib::Request& req, httplib::Response& res) {
                    const Reply reply = _rules->Page("/pay", req.get_param_value("token"));
                    res.status = reply.status;
                    res.set_content(reply.body, reply.contentType.c_str());
                });
            }
            _services[i]->Start(kHost, _options.ports.*kServices[i].port);
            if (money) _rules->Money().SetPaymentPageBase(PaymentPageBase(_services[i]->Port()));
        }

        _score = std::make_unique<ScoreService>(*_database, _rules->Users(), _options.clock);
        _score->Start(*_certificate, _options.http, _options.ports.score);

        if (!_options.settingsFile.empty()) {
            Settings().Write(_options.settingsFile);
        }
    } catch (...) {
        Stop();
        throw;
    }
}

void PlatformServer::ServePages(ServerThread& server) {
    server.Get("/ip",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("127.0.0.1\n", "text/plain"); });
    server.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    auto answer = [](httplib::Response& res, const Reply& reply) {
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
    for (const char* question : {"/room/authenticate", "/room/admit"}) {
        server.Post(question, [this, answer](const httplib::Request& req, httplib::Response& res) {
            answer(res, _rules->RoomQuestion(req.path, req.body));
        });
    }
    server.Get("/maps/api/staticmap", [this, answer](const httplib::Request& req, httplib::Response& res) {
        answer(res, _rules->StaticMap(req.get_param_value("key")));
    });
    server.Get(R"(/.*)", [this, answer](const httplib::Request& req, httplib::Response& res) {
        answer(res, _rules->Page(req.path, req.get_param_value("token")));
    });
    server.Post(R"(/.*)", [this, answer](const httplib::Request& req, httplib::Response& res) {
        answer(res, _rules->PostPage(req.path, req.get_param_value("token"), req.get_param_value("password")));
    });
    server.Server().set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content("the page failed\n", "text/plain");
    });
}

void PlatformServer::Serve(ServerThread& server, std::string_view service) {
    server.Post(R"(/([^/]+)/([^/]+))", [this, service = std::string(service)](const httplib::Request& req,
                                                                              httplib::Response& res) {
        const std::string operation = req.matches[2];
        Handler handler = req.matches[1] == service ? _routes.Find(service, operation) : Handler();
        if (!handler) {
            res.status = 404;
            res.set_content("unknown operation " + std::string(req.matches[1]) + "/" + operation, "text/plain");
            return;
        }
        Call call{service, operation, req.body, req.get_header_value("velmorasessionid"),
                  req.get_header_value("velmorauserid")};
        try {
            Reply reply = handler(call);
            res.status = reply.status;
            res.set_content(reply.body, reply.contentType.c_str());
        } catch (const std::exception& e) {
            res.status = 500;
            res.set_content(std::string("operation failed: ") + e.what(), "text/plain");
        }
    });
}

void PlatformServer::Stop() {
    _score.reset();
    if (_endpoints != nullptr) {
        _endpoints->Stop();
    }
    for (auto& service : _services) {
        if (service != nullptr) {
            service->Stop();
        }
    }
    _endpoints.reset();
    for (auto& service : _services) {
        service.reset();
    }
    _certificate.reset();
    if (_rules != nullptr) {
        _rules->Uninstall(_routes);
    }
    _rules.reset();
    _database.reset();
    _lock.reset();
}

ServicePorts PlatformServer::Ports() const {
    ServicePorts ports{};
    for (std::size_t i = 0; i < kServices.size(); ++i) {
        ports.*kServices[i].port = _services[i] != nullptr ? _services[i]->Port() : 0;
    }
    ports.endpoints = _endpoints != nullptr ? _endpoints->Port() : 0;
    ports.score = _score != nullptr ? _score->Port() : 0;
    return ports;
}

ClientSettings PlatformServer::Settings() const {
    const ServicePorts ports = Ports();
    const std::string endpoints = std::string("http://") + kHost + ":" + std::to_string(ports.endpoints);
    ClientSettings settings;
    settings.serverHost = kHost;
    settings.accountsPort = std::to_string(ports.accounts);
    settings.gamesMetadataPort = std::to_string(ports.gamesMetadata);
    settings.gamesPort = std::to_string(ports.games);
    settings.moneyPort = std::to_string(ports.money);
    settings.pubKey = _publicKeyHex;
    settings.defaultSessionId = _options.defaultSessionId;
    settings.defaultUserId = _options.defaultUserId;
    settings.addressEchoUrl = endpoints + "/ip";
    settings.probeUrl = endpoints + "/probe";
    settings.roomAuthUrl = endpoints + "/room";
    settings.paymentPageBaseUrl = PaymentPageBase(ports.money);
    settings.roomServerAddress = _options.roomServerAddress;
    settings.iosGuideUrl = endpoints + "/velmora-ios-installation-guide/#/";
    settings.apkGuideUrl = endpoints + "/velmora-apk-installation-guide/#/";
    settings.termsUrl = endpoints + "/terms";
    settings.supportMail = "support@velmora.test";
    settings.staticMapBaseUrl = endpoints;
    settings.staticMapKey = _rules != nullptr ? _rules->MapKey() : std::string();
    settings.chatPackageId = "test.velmora.chat";
    settings.supportChatUrl = endpoints + "/support-chat?phone=%2B10000000000";
    settings.ravenshotScoreUrl = std::string("https://") + kHost + ":" + std::to_string(ports.score) + "/api/";
    return settings;
}

std::vector<std::string> PlatformServer::ReadyLines() const {
    const ServicePorts ports = Ports();
    std::vector<std::string> lines;
    for (const auto& service : kServices) {
        lines.push_back(std::string(service.name) + " listening on https://" + kHost + ":" +
                        std::to_string(ports.*service.port));
    }
    lines.push_back(std::string("probe listening on http://") + kHost + ":" + std::to_string(ports.endpoints));
    return lines;
}

}  // namespace sandbox
