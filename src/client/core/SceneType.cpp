/*
 * Converts between SceneType and scene names through one table, used in both directions.
 */
#include "client/core/SceneType.h"

#include <array>

namespace {
// Indexed by enumerator value, so the order must match SceneType and a new scene needs its entry
// at the same position.
constexpr std::array<std::string_view, 10> kNames = {
    "Menu",
    "ConnectionSceneAndroid",
    "GameScene2Android",
    "GameScene2AndroidVsPc",
    "splash",
    "main",
    "LobbyAndroid",
    "Android2",
    "Android1",
    "TrainingRoom",
};
}

std::string SceneTypeName(SceneType sceneType) {
    auto index = static_cast<std::int32_t>(sceneType);
    // For example, 7 gives "Android2", while 10 is past the end and gives "10".
    if (index >= 0 && index < static_cast<std::int32_t>(kNames.size())) return std::string(kNames[index]);
    return std::to_string(index);
}

SceneType SceneTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<SceneType>(i);
    }
    return SceneType::Menu;
}
