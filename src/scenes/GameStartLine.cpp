/*
 * Formats one log line from the game-start record, with a fallback when the manager or its record
 * is absent: room "A" with two sessions gives "room A, 2 players".
 */
#include "scenes/GameStartLine.h"

#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"

namespace scenes {

std::string GameStartLine(engine::Device& device, const std::string& sceneName) {
    const VelmoraDataManager* data = VelmoraDataManager::instance(device);
    if (!data || !data->InitGame) return sceneName + ": started without a game-start record";
    return sceneName + ": started with room " + data->InitGame->RoomName + ", " +
           std::to_string(data->InitGame->UsersSessions.size()) + " players";
}

}  // namespace scenes
