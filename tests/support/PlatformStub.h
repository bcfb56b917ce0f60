#pragma once

// A stand-in platform server for the client's tests, on 127.0.0.1 port 0: the four services over
// HTTPS on one port, recording every request and answering with what the test set (the catalogue
// answers with two games until then), and over plain HTTP the address echo ("/ip"), the
// reachability probe ("/probe"), pictures "/img/<w>x<h>.png" of that size and "/missing.png"
// (404). Its client settings file is written through the peer's own settings type.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/Settings.h"
#include "engine/image/ImageCodec.h"
#include "sandbox/ClientSettings.h"
#include "sandbox/PlatformServer.h"
#include "sandbox/ServerThread.h"
#include "support/TempFolder.h"
#include "support/WebTestSupport.h"

namespace support {

inline constexpr const char* DefaultSession = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
inline constexpr const char* DefaultUser = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
inline constexpr const char* UpdateLink = "https://store.example/velmora.apk";

inline const sandbox::Certificate& Certificate() { return TestServers::Certificate(); }

// What the server saw of one request.
struct Seen {
    std::string path;
    std::string body;
    std::string sessionHeader;
    std::string userHeader;
    std::string contentType;
};

inline std::string Envelope(const nlohmann::json& data, int code = 1) {
    return nlohmann::json{{"Data", data}, {"ServerCode", code}, {"Message", ""}}.dump();
}

// A catalogue entry whose pictures are "/img/<w>x<h>.png" on the plain server, so a test can
// tell the pictures apart by size.
inline nlohmann::json Game(const std::string& name, const std::string& id, const std::string& icon,
                           const std::string& howToPlay) {
    return {{"GameId", id}, {"GameName", name}, {"Icon", icon}, {"InstructionsImage", howToPlay}, {"Genre", "Puzzle"}};
}

class PlatformStub {
public:
    PlatformStub() {
        _https.Server().Post(R"(/[^/]+/[^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
            std::string body;
            int status = 200;
            {
                std::lock_guard lock(_mutex);
                _seen.push_back({request.path, request.body, request.get_header_value("velmorasessionid"),
                                 request.get_header_value("velmorauserid"), request.get_header_value("Content-Type")});
                auto special = _replyFor.find(request.path);
                body = special != _replyFor.end() ? special->second : _replyBody;
                status = _replyStatus;
            }
            if (_stall) stall.Wait();
            response.status = status;
            response.set_content(body, "application/json; charset=utf-8");
        });
        _plain.Server().Get("/ip", [this](const httplib::Request&, httplib::Response& response) {
            ++echoHits;
            response.status = echoStatus;
            response.set_content("127.0.0.1\n", "text/plain");
        });
        _plain.Server().Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            response.status = probeStatus;
            response.set_content("ok", "text/plain");
        });
        _plain.Server().Get(R"(/img/(\d+)x(\d+)\.png)",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                ++pictureHits;
                                if (stallPictures && request.path != pictureNotStalled) pictureGate.Wait();
                                const int width = std::stoi(request.matches[1]);
                                const int height = std::stoi(request.matches[2]);
                                std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height),
                                                                    engine::Color32{9, 8, 7, 255});
                                std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(width, height, pixels);
                                response.set_content(std::string(png.begin(), png.end()), "image/png");
                            });
        _plain.Server().Get("/missing.png", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such picture", "text/plain");
        });
        _https.Start("127.0.0.1", 0);
        _plain.Start("127.0.0.1", 0);

        SetGeneralAssetInfo({{"MobileVersion", "1.4.2"},
                             {"MobileLatestVersionLink", UpdateLink},
                             {"GeneralAssetBundleDevLink", Plain("/bundles/")}});
        SetCatalogue({Game("Brixel", "G-BRIXEL", Plain("/img/4x2.png"), Plain("/img/3x3.png")),
                      Game("Ravenshot", "G-RAVEN", Plain("/img/5x1.png"), Plain("/img/6x2.png"))});
        Settings().Write(SettingsFile());
    }
    ~PlatformStub() {
        // Before the servers stop: a held handler would keep them from it.
        stall.Open();
        pictureGate.Open();
    }
    PlatformStub(const PlatformStub&) = delete;
    PlatformStub& operator=(const PlatformStub&) = delete;

    // The settings of a device that talks to this server (written to SettingsFile() at start).
    sandbox::ClientSettings Settings() const {
        sandbox::ClientSettings settings;
        settings.serverHost = "127.0.0.1";
        const std::string port = std::to_string(HttpsPort());
        settings.accountsPort = settings.gamesMetadataPort = settings.gamesPort = settings.moneyPort = port;
        settings.pubKey = Certificate().PublicKeyHex();
        settings.defaultSessionId = DefaultSession;
        settings.defaultUserId = DefaultUser;
        settings.addressEchoUrl = Plain("/ip");
        settings.probeUrl = Plain("/probe");
        settings.apkGuideUrl = "https://velmora.example/velmora-apk-installation-guide/#/";
        settings.iosGuideUrl = "https://velmora.example/velmora-ios-installation-guide/#/";
        return settings;
    }
    std::filesystem::path SettingsFile() const { return _folder.Path() / "settings.json"; }
    // Options of a device on this server's settings, its preferences in memory.
    engine::DeviceOptions DeviceOptions(const std::string& name = "") const {
        engine::DeviceOptions options;
        options.name = name;
        options.settingsFile = SettingsFile();
        return options;
    }

    std::string Plain(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_plain.Port()) + path;
    }
    int HttpsPort() const { return _https.Port(); }

    // The answer to every request whose path has none of its own.
    void Reply(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _replyStatus = status;
        _replyBody = std::move(body);
    }
    // The answer to one path, "/<service>/<operation>", with the status of Reply.
    void ReplyFor(const std::string& path, std::string body) {
        std::lock_guard lock(_mutex);
        _replyFor[path] = std::move(body);
    }
    // The answer to an operation of the games-metadata service.
    void SetReply(const std::string& operation, std::string body) {
        ReplyFor("/" + std::string(sandbox::kGamesMetadataService) + "/" + operation, std::move(body));
    }
    void SetGeneralAssetInfo(const nlohmann::json& info) { SetReply("GetGeneralAssetInfo", Envelope(info)); }
    void SetCatalogue(const nlohmann::json& games) { SetReply("GetGamesInfo", Envelope({{"Games", games}})); }
    // While on, every service request waits for the stall gate.
    void Stall(bool on = true) { _stall = on; }

    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    std::vector<std::string> SeenPaths() {
        std::vector<std::string> paths;
        for (const Seen& seen : SeenRequests()) paths.push_back(seen.path);
        return paths;
    }

    Gate stall;
    std::atomic<int> echoHits{0};
    std::atomic<int> echoStatus{200};
    std::atomic<int> probeStatus{200};
    std::atomic<int> pictureHits{0};
    // While set, every picture but pictureNotStalled waits for the picture gate.
    std::atomic<bool> stallPictures{false};
    std::string pictureNotStalled;
    Gate pictureGate;

private:
    TempFolder _folder{"velmora-stub"};
    std::mutex _mutex;
    std::vector<Seen> _seen;
    int _replyStatus = 200;
    std::string _replyBody = R"({"Data":null,"ServerCode":1,"Message":""})";
    std::map<std::string, std::string> _replyFor;
    std::atomic<bool> _stall{false};
    sandbox::ServerThread _https{std::make_unique<httplib::SSLServer>(Certificate().Cert(), Certificate().Key())};
    sandbox::ServerThread _plain{std::make_unique<httplib::Server>()};
};

}  // namespace support
