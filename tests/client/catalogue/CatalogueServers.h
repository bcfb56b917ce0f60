#pragma once

// The games-metadata service over HTTPS and the probe and pictures over plain HTTP, on
// 127.0.0.1 port 0, with replies the test sets; and a device whose settings point at them.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "client/services/PlatformStub.h"
#include "engine/Device.h"
#include "engine/Settings.h"
#include "engine/image/ImageCodec.h"
#include "engine/web/DeviceWebClient.h"
#include "engine/web/WebTestSupport.h"
#include "sandbox/ServerThread.h"

namespace cataloguetest {

using servicestest::DefaultSession;
using servicestest::DefaultUser;
using servicestest::Seen;
inline constexpr const char* UpdateLink = "https://store.example/velmora.apk";

// A catalogue entry whose pictures are "/img/<w>x<h>.png" on the plain server, so a test can
// tell the pictures apart by size.
inline nlohmann::json Game(const std::string& name, const std::string& id, const std::string& icon,
                           const std::string& howToPlay) {
    return {{"GameId", id}, {"GameName", name}, {"Icon", icon}, {"InstructionsImage", howToPlay}, {"Genre", "Puzzle"}};
}

inline std::string Envelope(const nlohmann::json& data, int code = 1) {
    return nlohmann::json{{"Data", data}, {"ServerCode", code}, {"Message", ""}}.dump();
}

class CatalogueServers {
public:
    CatalogueServers() {
        _https.Server().Post(R"(/GamesMetadataServices\.svc/([^/]+))",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::string body;
                                 {
                                     std::lock_guard lock(_mutex);
                                     _seen.push_back({request.path, request.body,
                                                      request.get_header_value("velmorasessionid"),
                                                      request.get_header_value("velmorauserid"),
                                                      request.get_header_value("Content-Type")});
                                     body = _replies[request.matches[1]];
                                 }
                                 response.set_content(body, "application/json; charset=utf-8");
                             });
        _plain.Server().Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            response.status = probeStatus;
            response.set_content("ok", "text/plain");
        });
        _plain.Server().Get(R"(/img/(\d+)x(\d+)\.png)", [this](const httplib::Request& request,
                                                                 httplib::Response& response) {
            ++pictureHits;
            if (stallPictures && request.path != pictureNotStalled) {
                pictureGate.Wait();
            }
            int width = std::stoi(request.matches[1]);
            int height = std::stoi(request.matches[2]);
            std::vector<engine::Color32> pixels(static_cast<std::size_t>(width * height), engine::Color32{9, 8, 7, 255});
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
    }
    ~CatalogueServers() { pictureGate.Open(); } // before the servers stop

    std::string Plain(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_plain.Port()) + path;
    }
    int HttpsPort() const { return _https.Port(); }

    void SetReply(const std::string& operation, std::string body) {
        std::lock_guard lock(_mutex);
        _replies[operation] = std::move(body);
    }
    void SetGeneralAssetInfo(const nlohmann::json& info) { SetReply("GetGeneralAssetInfo", Envelope(info)); }
    void SetCatalogue(const nlohmann::json& games) { SetReply("GetGamesInfo", Envelope({{"Games", games}})); }

    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    std::vector<std::string> SeenPaths() {
        std::vector<std::string> paths;
        for (const Seen& seen : SeenRequests()) paths.push_back(seen.path);
        return paths;
    }

    // Settings of a device that talks to these servers.
    nlohmann::json Settings(const std::string& pubKey) const {
        return {{"serverHost", "127.0.0.1"},
                {"ports", {{"gamesMetadata", std::to_string(HttpsPort())}}},
                {"pubKey", pubKey},
                {"defaultSessionId", DefaultSession},
                {"defaultUserId", DefaultUser},
                {"probeUrl", Plain("/probe")},
                {"apkGuideUrl", "https://velmora.example/velmora-apk-installation-guide/#/"},
                {"iosGuideUrl", "https://velmora.example/velmora-ios-installation-guide/#/"},
                {"webTimeoutSeconds", 30}};
    }

    std::atomic<int> probeStatus{200};
    std::atomic<int> pictureHits{0};
    // While set, every picture but pictureNotStalled waits for the gate.
    std::atomic<bool> stallPictures{false};
    std::string pictureNotStalled;
    webtest::Gate pictureGate;

private:
    sandbox::ServerThread _https{std::make_unique<httplib::SSLServer>(webtest::TestServers::Certificate().Cert(),
                                                                      webtest::TestServers::Certificate().Key())};
    sandbox::ServerThread _plain{std::make_unique<httplib::Server>()};
    std::mutex _mutex;
    std::vector<Seen> _seen;
    std::map<std::string, std::string> _replies;
};

// Steps the device frame by frame until done() holds or the frames run out, waiting on the
// sockets between frames while requests are in flight. True when done() held.
template <class Done>
bool StepUntil(engine::Device& device, Done done, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        device.Step();
        engine::web::DeviceWebClient::Of(device).Poll(10);
    }
    return done();
}

} // namespace cataloguetest
