#pragma once

// Two rifle devices in one room of an in-process room server on a free loopback port; the first
// to join is the master client. Pumping services both clients, each under its own device.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/ravenshot/RifleDevice.h"
#include "realtime/Client.h"
#include "realtime/Server.h"

namespace rifle_test {

struct RoomSide {
    explicit RoomSide(const std::string& name) : folder("velmora-rifle-" + name), device(Options(folder)) {}
    support::TempFolder folder;
    engine::Device device;
    realtime::Client client;
};

class RoomPair {
public:
    RoomPair() {
        realtime::ServerOptions options;
        options.manualLifetimeClock = true;
        options.log = [](realtime::LogLevel, std::string_view) {};
        server = std::make_unique<realtime::Server>(options);
        server->Start();
        for (auto* side : {&master, &other}) {
            side->client.SetAppId("velmora-test");
            side->client.SetMasterServerAddress(server->Address());
        }
    }
    ~RoomPair() {
        for (auto* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            side->client.Disconnect();
        }
        server->Stop();
    }

    void Pump() {
        for (auto* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            side->client.Service();
        }
    }
    // Bounded by wall time, not by a count of turns: the server works on a thread of its own,
    // which a loaded machine may keep waiting far longer than the usual few milliseconds.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            Pump();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    // Both in the room "rifle", the master first.
    void Join(RoomSide& side, const std::string& userId) {
        engine::Device::Scope scope(side.device);
        side.client.SetUserId(userId);
        side.client.SetNickName(userId);
        ASSERT_TRUE(side.client.ConnectToMasterServer());
        ASSERT_TRUE(PumpUntil([&] { return side.client.State() == realtime::ClientState::ConnectedToMasterServer; }));
        realtime::RoomOptions options;
        options.maxPlayers = 2;
        ASSERT_TRUE(side.client.JoinOrCreateRoom("rifle", options));
        ASSERT_TRUE(PumpUntil([&] { return side.client.InRoom(); }));
    }
    void JoinBoth() {
        Join(master, "user-master");
        Join(other, "user-other");
        ASSERT_TRUE(PumpUntil([&] {
            return master.client.CurrentRoom()->players.size() == 2 && other.client.CurrentRoom()->players.size() == 2;
        }));
    }
    std::int32_t Actor(RoomSide& side) { return side.client.LocalPlayer().actorNumber; }

    std::unique_ptr<realtime::Server> server;
    RoomSide master{"master"};
    RoomSide other{"other"};
};

}  // namespace rifle_test
