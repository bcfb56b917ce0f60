/*
 * Fills in the shared state a rifle match starts from, then loads the scene "main", all within one
 * device scope. Level, player data, room, turn state, player list and script are set before the
 * load, so the scene finds them in place when it starts. Without a client the opponent is the
 * computer; with one, both players come from the client's current room.
 */
#include "scenes/RavenshotHeadlessMatch.h"

#include <stdexcept>

#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/PlayerData.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "engine/Device.h"
#include "engine/Scenes.h"
#include "realtime/Client.h"

namespace scenes {

void StartRavenshotMatch(engine::Device& device, realtime::Client* client, const RavenshotMatchSetup& setup) {
    engine::Device::Scope scope(device);
    LevelManager& levels = LevelManager::Of(device);
    // A registry that already holds levels is used as it is, so a second match on the same device
    // does not read them again.
    if (levels.MultiplayerLevels.empty() && !levels.LoadFrom(device.Resources())) {
        throw std::runtime_error("the rifle levels are missing");
    }
    const MultiplayerLevel& level = levels.GetMultiplayerLevel(setup.levelId);
    auto player = std::make_shared<PlayerData>();
    player->Experience = setup.experience;
    DataHolder::SetPlayer(player);
    Observer::CreateInstance(client);
    MatchRoom::Use(client);
    MatchRoom::SetMaxStartTimeSeconds(setup.maxStartTimeSeconds);
    MatchController::ResetTurnState();
    MatchInformation& match = MatchInformation::Create();
    match.GameMode = std::make_shared<MultiplayerMode>();
    match.Level = level;
    match.GameMode->UsedAimType = level.UsedAimType;
    if (client == nullptr) {
        match.Players.emplace_back(std::nullopt, false, setup.weaponId, 1);
        match.Players.emplace_back(std::nullopt, true, setup.computerWeaponId, 1);
        match.Players[1].Name = "Guest 7";
    } else {
        const realtime::Room* room = client->CurrentRoom();
        if (room == nullptr || room->players.size() != 2) throw std::runtime_error("the room needs two players");
        // Players are added in the room's own order, so the local one may come second here,
        // whereas against the computer it is at index 0.
        for (const auto& [actor, player] : room->players) {
            match.Players.emplace_back(player, false, setup.weaponId, 1);
            if (!player.isLocal) match.Players.back().Name = player.nickName;
        }
        client->SetLocalPlayerProperties(realtime::Table{{"IsPlayerReady", false}, {"ready_to_proceed", true}});
    }
    ScriptedShooter::SetDefaultScript(setup.script);
    MainSceneManager::SetPlaying(true);
    device.Scenes().LoadScene("main");
}

}  // namespace scenes
