#pragma once

// Devices that play in one room of an in-process room server: each with its own data manager,
// game-start record, room client and the games' retry, all on the manual clock. The server
// authenticates its users, through a stub of the platform that knows each player's session.

#include <gtest/gtest.h>

#include <asio.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/hosting/InitGameRequest.h"
#include "client/hosting/RealTimeClient.h"
#include "client/hosting/RealTimeRetry.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/ManualClock.h"
#include "engine/Settings.h"
#include "realtime/RoomTestSupport.h"
#include "realtime/StubPlatform.h"
#include "realtime/Server.h"

namespace hosting_test {

using realtime::ClientState;

inline constexpr const char* AppId = "velmora-test";

struct MatchSetup {
    std::string room = "match";
    int players = 2;
    std::int32_t playerTtl = 60000;
    std::int32_t emptyRoomTtl = 0;
    // Empty: connect by region through the "roomServer" setting.
    std::string serverAddress;
};

inline std::string UserIdOf(int index) { return "user-" + std::to_string(index); }
// The platform session each player is logged in with.
inline std::string SessionOf(const std::string& userId) { return "session-of-" + userId; }

// The record that player `index` of a match receives: every player listed, that one flagged.
inline std::shared_ptr<InitGameRequest> MakeRecord(const MatchSetup& setup, int index) {
    auto record = std::make_shared<InitGameRequest>();
    record->CloudAppId = AppId;
    record->Region = "eu";
    record->RoomName = setup.room;
    record->PlayerTtl = setup.playerTtl;
    record->EmptyRoomTtl = setup.emptyRoomTtl;
    record->ServerAddress = setup.serverAddress;
    for (int i = 0; i < setup.players; ++i) {
        auto session = std::make_shared<UserSession>();
        session->UserId = UserIdOf(i);
        // Every player shows the same name: the room must still tell them apart.
        session->PlayerName = "Guest";
        session->Index = i;
        session->CurrentUser = i == index;
        record->UsersSessions.push_back(std::move(session));
    }
    return record;
}

struct Received {
    realtime::EventData event;
    EventSender sender;
};

// One device of a match, recording what its room client tells the game.
class Peer {
public:
    Peer(int playerIndex, const MatchSetup& setup, const std::string& nameServer)
        : index(playerIndex),
          device(std::make_unique<engine::Device>(engine::DeviceOptions{.name = UserIdOf(playerIndex)})) {
        device->Settings().Set(RealTimeClient::NameServerSetting, nameServer);
        data = &device->CreateObject("Platform")->AddComponent<VelmoraDataManager>();
        data->SetInitGame(MakeRecord(setup, playerIndex));
        {
            engine::Device::Scope scope(*device);
            VelmoraServices::Inititate(UserIdOf(playerIndex), SessionOf(UserIdOf(playerIndex)));
        }
        client = std::make_unique<RealTimeClient>(*device);
        retry = std::make_unique<RealTimeRetry>(*client, false);
        _subscriptions.push_back(client->StateChangedAction.Add([this](ClientState s) { states.push_back(s); }));
        _subscriptions.push_back(client->OnJoinedRoom.Add([this] { ++joinedRoom; }));
        _subscriptions.push_back(
            client->OnEventRecieved.Add([this](const realtime::EventData& e, const EventSender& s) {
                events.push_back({e, s});
            }));
        _subscriptions.push_back(client->RequestRefused.Add(
            [this](realtime::Op, realtime::ErrorCode code, const std::string&) { refusals.push_back(code); }));
    }
    ~Peer() {
        _subscriptions.clear();
        retry.reset();
        client.reset();
    }

    int Count(ClientState state) const { return static_cast<int>(std::count(states.begin(), states.end(), state)); }
    std::vector<Received> Events(std::uint8_t code) const {
        std::vector<Received> out;
        for (const auto& r : events)
            if (r.event.code == code) out.push_back(r);
        return out;
    }
    std::int32_t Actor() const { return client->LocalPlayer().actorNumber; }
    std::string LogText() const {
        std::string out;
        for (const auto& e : device->Log().Entries()) out += e.text + '\n';
        return out;
    }
    int Logged(std::string_view text) const {
        int n = 0;
        for (const auto& e : device->Log().Entries()) n += e.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    int index;
    std::unique_ptr<engine::Device> device;
    VelmoraDataManager* data = nullptr;
    std::unique_ptr<RealTimeClient> client;
    std::unique_ptr<RealTimeRetry> retry;
    std::vector<ClientState> states;
    int joinedRoom = 0;
    std::vector<Received> events;
    std::vector<realtime::ErrorCode> refusals;

private:
    std::vector<engine::Subscription> _subscriptions;
};

class RoomPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        platform = std::make_unique<realtime::testing_support::StubPlatform>(
            [](const std::string& path,
               const std::string& body) -> std::optional<realtime::testing_support::StubPlatform::Reply> {
                const auto json = nlohmann::json::parse(body, nullptr, false);
                if (path == "/room/admit") return {{200, R"({"PlatformRoom":false,"Admit":true})"}};
                const bool valid = json.is_object() && json.value("UserId", "") != "" &&
                                   json.value("SessionId", "") == SessionOf(json.value("UserId", ""));
                return {{200, valid ? R"({"Valid":true,"ExpiresInSeconds":3600})" : R"({"Valid":false})"}};
            });
        realtime::ServerOptions options;
        options.log = serverLog.Sink();
        options.manualLifetimeClock = true;
        options.authUrl = platform->BaseUrl();
        server = std::make_unique<realtime::Server>(options);
        server->Start();
    }
    void TearDown() override {
        peers.clear();
        server->Stop();
    }

    Peer& AddPeer(int index, const MatchSetup& setup) {
        peers.push_back(std::make_unique<Peer>(index, setup, server->Address()));
        return *peers.back();
    }
    // Connects the peer as a game does and waits until it is in the room.
    Peer& Joined(int index, const MatchSetup& setup) {
        Peer& peer = AddPeer(index, setup);
        EXPECT_TRUE(peer.client->ConnectToRealtimeServer(false));
        EXPECT_TRUE(PumpUntil([&] { return peer.client->InRoom(); })) << peer.LogText();
        return peer;
    }

    // Frames of no game time on every device until the sockets have brought what the condition
    // waits for; false when it never comes.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2'000'000; ++i) {
            for (auto& p : peers) p->device->Step(0.0);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    // Game time passes on every device, frame by frame on its manual clock.
    void AdvanceGameTime(double seconds) {
        const int frames = static_cast<int>(seconds / engine::ManualClock::kDefaultStep + 0.5);
        for (int f = 0; f < frames; ++f)
            for (auto& p : peers) p->device->Step();
    }
    // Every event the sender raised before this has been handled by the server once the sender
    // hears its own marker back.
    bool ServerHandledAllFrom(Peer& sender) {
        const std::size_t before = sender.Events(MarkerCode).size();
        realtime::RaiseOptions all;
        all.receivers = realtime::Receivers::All;
        if (!sender.client->RaiseEvent(MarkerCode, realtime::Value("marker"), all)) return false;
        return PumpUntil([&] { return sender.Events(MarkerCode).size() > before; });
    }
    // An address where nothing listens.
    static std::string ClosedAddress() {
        asio::io_context io;
        asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
        const auto port = acceptor.local_endpoint().port();
        acceptor.close();
        return "127.0.0.1:" + std::to_string(port);
    }

    static constexpr std::uint8_t MarkerCode = 9;

    realtime::testing_support::LogCapture serverLog;
    std::unique_ptr<realtime::testing_support::StubPlatform> platform;
    std::unique_ptr<realtime::Server> server;
    std::vector<std::unique_ptr<Peer>> peers;
};

}  // namespace hosting_test
