#pragma once

// A rifle device with the three scenes ("splash", "menu", and "main" holding the match scene
// manager), the level registry the core reads, a scripted platform score reporter and a
// game-start record; the application manager is made on demand in "splash".

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "engine/Scenes.h"
#include "engine/Waits.h"

namespace rifle_test {

// The platform's side of the score reports: what was sent, and the replies to give in turn
// (none once they run out: a report that got no reply).
struct ReportScript {
    struct Sent {
        double score;
        bool ended;
    };
    std::vector<Sent> sent;
    std::deque<std::optional<UpdateSessionResponseMessage>> replies;

    static UpdateSessionResponseMessage Reply(bool ended, std::vector<std::int32_t> statuses = {},
                                              bool canceled = false) {
        UpdateSessionResponseMessage r;
        r.Done = true;
        r.GameEnded = ended;
        r.ServerCode = ErrorCodes::GENERAL_OK;
        r.GameCanceled = canceled;
        if (!statuses.empty()) r.AllUsersWinningStatuses = std::move(statuses);
        return r;
    }
};

inline engine::Task ScriptedReport(ReportScript* script, double score, bool ended,
                                   ReplyCallback<UpdateSessionResponseMessage> callback) {
    script->sent.push_back({score, ended});
    co_await engine::NextFrame();
    std::optional<UpdateSessionResponseMessage> reply;
    if (!script->replies.empty()) {
        reply = script->replies.front();
        script->replies.pop_front();
    }
    callback(reply);
}

inline void SetUpRifleDevice(engine::Device& device, ReportScript& script) {
    engine::Device::Scope scope(device);
    engine::Scenes& scenes = device.Scenes();
    scenes.Register("splash", [](engine::Device&) {});
    scenes.Register("menu", [](engine::Device&) {});
    scenes.Register("main", [](engine::Device& d) { d.CreateObject("Main")->AddComponent<MainSceneManager>(); });
    LevelManager& levels = LevelManager::Of(device);
    for (const int id : {1, 6, 11}) {
        MultiplayerLevel level;
        level.ID = id;
        level.UsedAimType = id == 6 ? AimType::Marksman : id == 11 ? AimType::Ravenshot : AimType::IronSight;
        levels.MultiplayerLevels.push_back(level);
    }
    MultiplayerLevel career;
    career.ID = 0;
    levels.CareerTasks.push_back(career);
    Ravenshot::ApplicationManager::SetReporter(
        [&script](std::string, double score, bool ended, ReplyCallback<UpdateSessionResponseMessage> callback) {
            return ScriptedReport(&script, score, ended, std::move(callback));
        });
    scenes.LoadScene("splash");
    device.Step(0.0);
}

// A record of players user-0 .. user-(n-1), the current one at index `local`.
inline std::shared_ptr<InitGameRequest> MakeRecord(int players, int local, bool vsComp,
                                                   const std::string& server = "") {
    auto record = std::make_shared<InitGameRequest>();
    record->VsComp = vsComp;
    record->GroupId = "group-1";
    record->CloudAppId = "velmora-test";
    record->GameInstructions = {205, 1, 0};
    record->RoomName = "rifle-room";
    record->PlayerTtl = 45000;
    record->EmptyRoomTtl = 1000;
    record->ServerAddress = server;
    for (int i = 0; i < players; ++i) {
        auto session = std::make_shared<UserSession>();
        session->UserId = "user-" + std::to_string(i);
        session->PlayerName = "Player " + std::to_string(i);
        session->Index = i;
        session->CurrentUser = i == local;
        record->UsersSessions.push_back(session);
    }
    return record;
}

inline Ravenshot::ApplicationManager& MakeManager(engine::Device& device, const std::string& name = "me") {
    engine::Device::Scope scope(device);
    auto player = std::make_shared<PlayerData>();
    player->Name = name;
    player->ID = 3;
    DataHolder::SetPlayer(player);
    return device.CreateObject("ApplicationManager")->AddComponent<Ravenshot::ApplicationManager>();
}

}  // namespace rifle_test
