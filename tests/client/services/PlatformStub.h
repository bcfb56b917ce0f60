/*
 * Lets service tests check what the client sends and how it handles a chosen answer, without real
 * platform logic. The constructor registers the handlers, starts both servers and then loads the
 * device's settings from the ports they got. A test sets a reply, passes a service task to Run and
 * reads back the recorded requests. Handlers run on server threads, so the replies and the record
 * are guarded by a mutex and the flags and echo counters are atomic.
 */
#pragma once

// A stand-in platform server for the client's tests: HTTPS on 127.0.0.1 (any free port, all four
// services on it) that records every request and answers with the text the test set, a plain
// address echo, and a device whose settings point at both.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/Settings.h"
#include "engine/Task.h"
#include "engine/web/DeviceWebClient.h"
#include "engine/web/WebTestSupport.h"
#include "sandbox/Certificate.h"
#include "sandbox/ServerThread.h"

namespace servicestest {

// These two go into the settings as default ids. Tests can compare them with the headers of a
// recorded request.
inline constexpr const char* DefaultSession = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
inline constexpr const char* DefaultUser = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";

// One certificate serves both sides: the HTTPS server presents it, and the settings carry its
// public key as pubKey. The two have to match.
inline const sandbox::Certificate& Certificate() { return webtest::TestServers::Certificate(); }

// What the platform server saw of one request.
struct Seen {
    std::string path;
    std::string body;
    // The header fields are empty strings when the request did not carry the header.
    std::string sessionHeader;
    std::string userHeader;
    std::string contentType;
};

class PlatformStub : public ::testing::Test {
public:
    PlatformStub() {
        // Matches paths of exactly two segments: /a/b is answered and recorded, /a and /a/b/c are
        // not.
        _https.Server().Post(R"(/[^/]+/[^/]+)", [this](const httplib::Request& request, httplib::Response& response) {
            std::string body;
            int status = 200;
            {
                // The lock ends before the stall below, so a test can still read the record or
                // change the replies while a request is held back.
                std::lock_guard lock(_mutex);
                _seen.push_back({request.path, request.body, request.get_header_value("velmorasessionid"),
                                 request.get_header_value("velmorauserid"),
                                 request.get_header_value("Content-Type")});
                auto special = _replyFor.find(request.path);
                body = special != _replyFor.end() ? special->second : _replyBody;
                status = _replyStatus;
            }
            if (_stall) {
                stall.Wait();
            }
            response.status = status;
            response.set_content(body, "application/json");
        });
        _echo.Server().Get("/ip", [this](const httplib::Request&, httplib::Response& response) {
            ++echoHits;
            response.status = echoStatus;
            response.set_content("127.0.0.1\n", "text/plain");
        });
        // Port 0 lets the system pick a free port. Both servers have to start before the settings
        // are built, because the ports are known only then.
        _https.Start("127.0.0.1", 0);
        _echo.Start("127.0.0.1", 0);

        const std::string port = std::to_string(_https.Port());
        nlohmann::json settings = {
            {"serverHost", "127.0.0.1"},
            {"ports", {{"accounts", port}, {"gamesMetadata", port}, {"games", port}, {"money", port}}},
            {"pubKey", Certificate().PublicKeyHex()},
            {"defaultSessionId", DefaultSession},
            {"defaultUserId", DefaultUser},
            {"addressEchoUrl", "http://127.0.0.1:" + std::to_string(_echo.Port()) + "/ip"},
            {"webTimeoutSeconds", 30},
            {"addressLookupTimeoutSeconds", 5},
        };
        device.Settings().LoadText(settings.dump());
        VelmoraServices::SetProgressBarHooks([this] { ++shown; }, [this] { ++hidden; });
    }
    // Releases a handler that still waits at the gate, so it can finish before the servers are
    // destroyed.
    ~PlatformStub() override { stall.Open(); }

    // The answer to every request, unless the path has one of its own.
    void Reply(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _replyStatus = status;
        _replyBody = std::move(body);
    }
    void ReplyFor(const std::string& path, std::string body) {
        std::lock_guard lock(_mutex);
        _replyFor[path] = std::move(body);
    }
    void Stall(bool on = true) { _stall = on; }

    // Runs the task to its end with the manual clock, waiting on the sockets between frames.
    void Run(engine::Task task) {
        engine::TaskHandle handle = device.StartTask(std::move(task));
        for (int i = 0; i < 20000 && handle.Running(); ++i) {
            device.Step();
            engine::web::DeviceWebClient::Of(device).Poll(10);
        }
        // Fails a task that is still running after 20000 rounds, so a lost reply cannot hang the
        // suite.
        ASSERT_FALSE(handle.Running());
    }

    std::vector<Seen> SeenRequests() {
        // Returns a copy made under the lock, so the caller can go through it while further
        // requests arrive.
        std::lock_guard lock(_mutex);
        return _seen;
    }

    engine::Device device;
    // Keeps the device current for the whole test. It has to be declared after device, so that it
    // is created later and destroyed earlier.
    engine::Device::Scope current{device};
    webtest::Gate stall;
    std::atomic<int> echoHits{0};
    std::atomic<int> echoStatus{200};
    int shown = 0;
    int hidden = 0;

private:
    sandbox::ServerThread _https{std::make_unique<httplib::SSLServer>(Certificate().Cert(), Certificate().Key())};
    sandbox::ServerThread _echo{std::make_unique<httplib::Server>()};
    std::mutex _mutex;
    std::vector<Seen> _seen;
    int _replyStatus = 200;
    // Until a test calls Reply, requests succeed with code 1 and no data.
    std::string _replyBody = R"({"Data":null,"ServerCode":1,"Message":""})";
    std::map<std::string, std::string> _replyFor;
    std::atomic<bool> _stall{false};
};

} // namespace servicestest
