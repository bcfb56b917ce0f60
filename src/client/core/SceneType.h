#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The built-in scenes; each enumerator's name is exactly its scene's name.
enum class SceneType : std::int32_t {
    Menu = 0,
    ConnectionSceneAndroid = 1,
    GameScene2Android = 2,
    GameScene2AndroidVsPc = 3,
    splash = 4,
    main = 5,
    LobbyAndroid = 6,
    Android2 = 7,
    Android1 = 8,
    TrainingRoom = 9,
};

// The enumerator's name; the decimal value for a number that names no scene.
std::string SceneTypeName(SceneType sceneType);
// The scene whose name equals name exactly (case-sensitive); Menu when none does.
SceneType SceneTypeFromName(std::string_view name);
