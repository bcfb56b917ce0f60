#pragma once

// A client device of a test: its own data folder, the settings file of the local peer, the manual
// clock. Time is the manual clock's: while a request is in flight the device steps frames of no
// time, so a reply is handled at the game time its request left, and every poll time is exact.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/web/DeviceWebClient.h"
#include "support/LocalPeer.h"

namespace support {

using LoginReply = ResponseData<AuthenticationResponse>;

// A client device on the peer's settings, with its own data folder. By default it has a boot
// object whose network manager only hosts long-lived tasks (its own start-up is not run); a test
// of the whole start asks for none and loads the real boot scene.
class ClientDevice {
public:
    enum class Boot { Quiet, None };

    ClientDevice(LocalPeer& peer, const std::string& name, Boot boot = Boot::Quiet)
        : _peer(peer), name(name), device(Options(peer, name)) {
        if (boot == Boot::None) return;
        engine::Device::Scope scope(device);
        engine::GameObject* bootObject = device.CreateObject("Boot");
        bootObject->DontDestroyOnLoad();
        NetworkManager& network = bootObject->AddComponent<NetworkManager>();
        network.SetEnabled(false);
        countryDB = CountryDB::Load(device.Resources());
    }
    ~ClientDevice() {
        engine::Device::Scope scope(device);
        session.reset();
    }

    // Current until this device goes.
    void MakeCurrent() { _current.emplace(device); }

    NetworkManager& Network() { return *device.FindObjectOfType<NetworkManager>(true); }

    // Makes the one session, as the end of start-up does.
    SessionData& MakeSession() {
        engine::Device::Scope scope(device);
        session = std::make_shared<SessionData>(Network(), countryDB);
        GlobalUIManager::SetSessionData(session);
        return *session;
    }

    // Game time of the frame.
    double Now() { return device.Time().FrameGameTime(); }

    // Steps frames of no time until no request is in flight, or until stop() holds.
    void Settle(const std::function<bool()>& stop = nullptr) {
        engine::web::WebClient& web = engine::web::DeviceWebClient::Of(device);
        for (int i = 0; i < 20000 && web.InFlight() > 0; ++i) {
            if (stop && stop()) return;
            web.Poll(10);
            Frame(0.0);
        }
        ASSERT_EQ(web.InFlight(), 0u) << "a request never finished";
    }

    // Steps frames of no time until the peer has seen this user's poll number n (one whose reply
    // the test holds back).
    void WaitForPoll(int n) {
        engine::web::WebClient& web = engine::web::DeviceWebClient::Of(device);
        for (int i = 0; i < 20000 && _peer.PollsOf(userId) < n; ++i) {
            web.Poll(10);
            Frame(0.0);
        }
        ASSERT_EQ(_peer.PollsOf(userId), n) << "the poll never reached the peer";
    }

    // Advances game time in frames, settling after each.
    void Advance(double seconds, double frame = 0.5) {
        for (double passed = 0; passed + 1e-9 < seconds; passed += frame) {
            Frame(frame);
            Settle();
        }
    }

    // One frame, noting the polls of this device's user that went out in it.
    void Frame(double delta) {
        device.Step(delta);
        RecordPolls();
    }

    void RecordPolls() {
        if (userId.empty()) return;
        for (int seen = _peer.PollsOf(userId); static_cast<int>(pollTimes.size()) < seen;) {
            pollTimes.push_back(Now());
        }
    }

    // Runs an operation to its end on the boot object, as the platform's callers do.
    void Run(engine::Task task) {
        engine::Device::Scope scope(device);
        Network().StartTask(std::move(task));
        Settle();
    }

    // Logs in by name and password; the reply the callback got.
    std::optional<LoginReply> Login(const std::string& name) {
        std::optional<LoginReply> received;
        Run(VelmoraServices::Login(name, LocalPeer::kPassword,
                                   [&](std::optional<LoginReply> reply) { received = std::move(reply); }));
        return received;
    }

    // Logs in and initiates the user with the given choice, then settles the first poll.
    AuthenticationResponse LoginAndInit(const std::string& name, SessionIDActions action = SessionIDActions::Idle) {
        std::optional<LoginReply> reply = Login(name);
        EXPECT_TRUE(reply && reply->ServerCode == ErrorCodes::GENERAL_OK && reply->Data);
        AuthenticationResponse data = reply && reply->Data ? *reply->Data : AuthenticationResponse{};
        userId = data.UserData && data.UserData->Id ? *data.UserData->Id : "";
        engine::Device::Scope scope(device);
        if (!session) MakeSession();
        session->InitUser(data, action);
        Settle();
        return data;
    }

private:
    static engine::DeviceOptions Options(LocalPeer& peer, const std::string& name) {
        engine::DeviceOptions options;
        options.name = name;
        options.dataDir = peer.DeviceFolder(name);
        options.settingsFile = peer.SettingsFile();
        return options;
    }

    LocalPeer& _peer;

public:
    const std::string name;
    engine::Device device;
    std::shared_ptr<CountryDB> countryDB;
    std::shared_ptr<SessionData> session;
    std::string userId;             // whose polls are noted
    std::vector<double> pollTimes;  // game time at which each of them went out

private:
    std::optional<engine::Device::Scope> _current;
};

}  // namespace support
