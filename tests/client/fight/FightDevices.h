/*
 * Runs complete fighting clients inside one test process, joined by a local room server. A Match
 * holds the settings, MakeRecord turns them into the launch record of one user, and FightDevice
 * builds a client around that record. FightTest::Add ties these together and normally loads the
 * scene as well. From then on time moves only through PumpUntil, which steps the devices without
 * game time while messages travel, and Play, which advances the clock in frames. Settings must be
 * final before Add, since the record is made there.
 */
#pragma once

// Fighting devices on an in-process room server and a stub platform: each with its own record,
// the TrainingRoom scene loaded and its scene manager initialised, stepped on the manual clock.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/core/ClientConfig.h"
#include "client/core/SceneType.h"
#include "client/fight/FightGameSceneManager.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameManager.h"
#include "client/fight/GameWebService.h"
#include "client/fight/VelmoraNetworkAPI.h"
#include "client/hosting/InitGameRequest.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/web/DeviceWebClient.h"
#include "realtime/Server.h"
#include "scenes/TrainingRoomScene.h"
#include "support/PlatformStub.h"

namespace fight_test {

inline std::string UserIdOf(int index) { return "fighter-" + std::to_string(index); }

struct Match {
    std::string room = "kordax-room";
    bool vsComp = false;
    // The first number picks the stage and the other two the characters. The match manager refuses
    // any other count or a number out of range.
    std::vector<std::int32_t> instructions{0, 0, 1};
    std::int32_t maxPlay = 30;
    std::int32_t maxStart = 60;
    std::int32_t maxResume = 20;
    std::string marker = std::string(ClientConfig::DefaultLaunchMarker);
    std::int32_t aiDifficulty = 2;
    bool robot = false;
};

// The index says which user sits at the device. Two devices of one match get records that differ
// only in the current-user and robot flags, so they meet in the same room.
inline std::shared_ptr<InitGameRequest> MakeRecord(const Match& match, int index, const std::string& roomAddress) {
    auto record = std::make_shared<InitGameRequest>();
    record->CloudAppId = "velmora-kordax";
    record->Region = "eu";
    record->ServerAddress = roomAddress;
    record->RoomName = match.room;
    record->GroupId = "group-1";
    record->GameId = "kordax";
    record->VsComp = match.vsComp;
    record->MaxPlayTimeSeconds = match.maxPlay;
    record->MaxStartTimeSeconds = match.maxStart;
    record->MaxResumeTimeSeconds = match.maxResume;
    record->PlayerTtl = 60000;
    record->EmptyRoomTtl = 0;
    record->GameInstructions = match.instructions;
    record->ID = match.marker;
    // Listed in reverse: the match manager orders them by index.
    for (int i = 1; i >= 0; --i) {
        // Because of the reversed order, entry 0 of the list is user 1 and entry 1 is user 0.
        // Tests that alter the list by position rely on this.
        auto session = std::make_shared<UserSession>();
        session->UserId = match.vsComp && i == 1 ? "computer" : UserIdOf(i);
        session->PlayerName = "Player " + std::to_string(i);
        session->Index = i;
        session->CurrentUser = i == index;
        session->IsComp = match.vsComp && i == 1;
        session->AIDifficulty = match.aiDifficulty;
        session->IsRobot = match.robot && i == index;
        record->UsersSessions.push_back(std::move(session));
    }
    return record;
}

// One fighting device.
class FightDevice {
public:
    FightDevice(engine::DeviceOptions options, std::shared_ptr<InitGameRequest> record)
        : device(std::make_unique<engine::Device>(std::move(options))) {
        // Several devices live in one process, so this one is made current while its objects and
        // services are built.
        engine::Device::Scope scope(*device);
        engine::GameObject* platform = device->CreateObject("Platform");
        // Load replaces the scene; the platform object has to survive that, because it carries the
        // record the match manager reads.
        platform->DontDestroyOnLoad();
        data = &platform->AddComponent<VelmoraDataManager>();
        data->SetInitGame(std::move(record));
        // The record must be set before this line, which reads the user from it. A record without
        // a current user falls back to "nobody", so the tests of refused records can still build a
        // device.
        const std::string me = data->CurrentUser ? data->CurrentUser->UserId : "nobody";
        VelmoraServices::Inititate(me, "session-of-" + me);
        device->Scenes().Register(SceneTypeName(SceneType::TrainingRoom), scenes::BuildTrainingRoom);
    }
    ~FightDevice() {
        // The device is torn down by hand while it is current, so its components are destroyed in
        // the same surroundings in which they were made.
        engine::Device::Scope scope(*device);
        device.reset();
    }

    // Loads the scene and initialises its manager, as the platform's scene loader does.
    void Load() {
        engine::Device::Scope scope(*device);
        device->Scenes().LoadScene(SceneTypeName(SceneType::TrainingRoom));
        // The frame of no time lets the scene load before its manager is looked up on the next
        // line.
        device->Step(0.0);
        SceneManager()->Init();
        device->Step(0.0);  // the scene's first frame: its behaviours start
    }
    void Step(double dt) {
        device->Step(dt);
        // Web answers are collected after each frame, so a test's condition can see their effect
        // as soon as Step returns.
        engine::web::DeviceWebClient::Of(*device).Poll(0);
    }

    GameManager* Manager() const { return device->FindObjectOfType<GameManager>(); }
    FightGameSceneManager* SceneManager() const { return device->FindObjectOfType<FightGameSceneManager>(); }
    // Expects a loaded scene: the camera and its component are used without a check. Call it only
    // after Load.
    kit::fight::FightKit& Kit() const {
        return device->FindObject("Main Camera")->GetComponent<FightKitComponent>()->Kit();
    }
    FightKitComponent& KitComponent() const {
        return *device->FindObject("Main Camera")->GetComponent<FightKitComponent>();
    }
    GameWebService& Holder() const { return GameWebService::Of(*device); }
    // Counts log entries, not occurrences: an entry that holds the text twice adds one. The whole
    // log since the device was made is searched.
    int Logged(std::string_view text) const {
        int n = 0;
        for (const auto& e : device->Log().Entries()) n += e.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string LogText() const {
        std::string out;
        for (const auto& e : device->Log().Entries()) out += e.text + '\n';
        return out;
    }

    std::unique_ptr<engine::Device> device;
    // Points into an object owned by the device, so it is valid only as long as the device is.
    VelmoraDataManager* data = nullptr;
};

// The room server and the platform stub, and the devices of one match.
class FightTest : public ::testing::Test, public support::PlatformStub {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        rooms = std::make_unique<realtime::Server>(realtime::ServerOptions{});
        // The server runs before any device is added, because Add writes its address into the
        // records.
        rooms->Start();
        // A report that is taken but ends nothing.
        Reply(200, Pending());
    }
    void TearDown() override {
        // The devices go first, so the clients are gone before the server they talk to stops.
        devices.clear();
        rooms->Stop();
    }
    static std::string Pending() {
        return R"({"Done":true,"GameEnded":false,"AllUsersWinningStatuses":[0,0],"AllUsersScores":[0,0],)"
               R"("ServerCode":1,"GameCanceled":false})";
    }

    // Pass false for load to change the record or the stored settings before the scene reads them.
    // The reference stays valid while more devices are added, because the vector holds pointers,
    // but not after its device is removed.
    FightDevice& Add(const Match& match, int index, bool load = true) {
        devices.push_back(std::make_unique<FightDevice>(DeviceOptions("fighter" + std::to_string(index)),
                                                        MakeRecord(match, index, rooms->Address())));
        if (load) devices.back()->Load();
        return *devices.back();
    }
    // Frames of no game time until the sockets bring what done waits for.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 400000) {
        // The limit counts rounds, not time. A condition is first tested after one step, and
        // countdowns stand still because each step lasts zero seconds.
        for (int i = 0; i < rounds; ++i) {
            for (auto& d : devices) d->Step(0.0);
            if (done()) return true;
            // Gives other threads a turn so that messages can move between rounds.
            std::this_thread::yield();
        }
        return false;
    }
    // Game time on every device, frame by frame; stops early when done holds.
    bool Play(double seconds, const std::function<bool()>& done = nullptr) {
        // Adding a half rounds to the nearest frame, so an inexact quotient does not lose one: 1.0
        // s is 60 frames and 0.1 s is 6. Less than half a frame runs nothing and never asks the
        // condition.
        const int frames = static_cast<int>(seconds / Frame + 0.5);
        for (int f = 0; f < frames; ++f) {
            for (auto& d : devices) d->Step(Frame);
            if (done && done()) return true;
        }
        return false;
    }
    bool Joined(FightDevice& d) const {
        FightGameSceneManager* scene = d.SceneManager();
        // The scene manager and its client may not exist yet while a test is waiting, so each is
        // checked before use.
        return scene && scene->Client && scene->Client->InRoom();
    }

    std::unique_ptr<realtime::Server> rooms;
    std::vector<std::unique_ptr<FightDevice>> devices;
};

}  // namespace fight_test
