/*
 * Turns the authored JSON into two level lists and finds levels in them by ID. LoadFrom builds
 * each level with ReadLevel and keeps it only if Problem returns an empty string. The lookups then
 * scan one list and throw when the ID is absent. They hand out references into the vectors, so a
 * reference must not be kept across a reload or any other change to its list.
 */
#include "client/ravenshot/app/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Log.h"
#include "engine/ResourceJson.h"
#include "engine/Resources.h"

LevelManager& LevelManager::Of(engine::Device& device) { return engine::DeviceLocal<LevelManager>::Get(device); }
LevelManager& LevelManager::Instance() { return Of(engine::Device::Current()); }

// If an ID occurs twice, the first entry in the list wins.
const MultiplayerLevel& LevelManager::GetMultiplayerLevel(std::int32_t id) const {
    const auto it = std::find_if(MultiplayerLevels.begin(), MultiplayerLevels.end(),
                                 [&](const MultiplayerLevel& l) { return l.ID == id; });
    if (it == MultiplayerLevels.end()) {
        throw std::runtime_error("Multiplayer level ID " + std::to_string(id) + " not found.");
    }
    return *it;
}

// Searches the career tasks only, so an ID here may equal a multiplayer one without a clash.
const MultiplayerLevel& LevelManager::GetSingleplayerlevel(std::int32_t id) const {
    const auto it =
        std::find_if(CareerTasks.begin(), CareerTasks.end(), [&](const MultiplayerLevel& l) { return l.ID == id; });
    if (it == CareerTasks.end()) {
        throw std::runtime_error("Singleplayer level ID " + std::to_string(id) + " not found.");
    }
    return *it;
}

namespace {
// A missing key gives an empty list rather than an error; Problem later rejects the level if that
// list is a required one.
template <class T, class Read>
std::vector<T> List(const nlohmann::json& level, const char* key, Read read) {
    std::vector<T> out;
    if (const auto it = level.find(key); it != level.end()) {
        for (const auto& entry : *it) out.push_back(read(entry));
    }
    return out;
}

// Fewer than three numbers make at() throw, which ends the whole load; extra ones are ignored.
engine::Vec3 Vec3Of(const nlohmann::json& v) {
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

MultiplayerLevel ReadLevel(const nlohmann::json& j) {
    MultiplayerLevel l;
    // The ID is the one required key. The others fall back to a default when absent, but a value
    // of the wrong type still throws.
    l.ID = j.at("id").get<std::int32_t>();
    l.Name = j.value("name", std::string());
    // Keeps the cast within 0 to 2: an asset value of 7 becomes 2, and -1 becomes 0.
    l.UsedAimType = static_cast<AimType>(std::clamp(j.value("aimType", 0), 0, 2));
    l.SkyboxPath = j.value("skybox", std::string());
    l.BackgroundSoundPath = j.value("backgroundSound", std::string());
    l.BackgroundPath = j.value("background", std::string());
    l.CountryName = j.value("country", std::string());
    l.MinEnterLevel = j.value("minEnterLevel", 1);
    l.Fee = j.value("fee", 0);
    l.WinExp = j.value("winExp", 0);
    l.LoseExp = j.value("loseExp", 0);
    l.Shots = j.value("shots", 0);
    // Must be read before targetMoveSpeed, whose default depends on it: a time of 30 gives speed
    // 0, a time of 0 gives 0.05.
    l.Time = j.value("time", 0.0f);
    l.IsHard = j.value("isHard", false);
    l.MovingTarget = j.value("movingTarget", false);
    l.CurveID = j.value("curveId", 0);
    // A task on the clock stands still unless its asset gives a speed.
    l.TargetMoveSpeed = j.value("targetMoveSpeed", l.Time > 0 ? 0.0f : 0.05f);
    const auto integer = [](const nlohmann::json& v) { return v.get<std::int32_t>(); };
    l.Targets = List<std::int32_t>(j, "targets", integer);
    l.TargetChangeMoves = List<std::int32_t>(j, "targetChangeMoves", integer);
    l.MovingTargetRounds = List<std::int32_t>(j, "movingTargetRounds", integer);
    l.CurveIDs = List<std::int32_t>(j, "curveIds", integer);
    l.Distances = List<float>(j, "distances", [](const nlohmann::json& v) { return v.get<float>(); });
    l.TargetPositions = List<engine::Vec2>(j, "targetPositions", [](const nlohmann::json& v) {
        return engine::Vec2{v.at(0).get<float>(), v.at(1).get<float>()};
    });
    l.TargetRotations = List<engine::Vec3>(j, "targetRotations", Vec3Of);
    l.TargetScales = List<engine::Vec3>(j, "targetScales", Vec3Of);
    return l;
}
}  // namespace

// A missing list returns before anything is cleared, so the earlier levels stay. If reading fails
// later, the old levels are gone and the lists hold whatever was added before the error.
bool LevelManager::LoadFrom(const engine::Resources& resources) {
    const auto json = engine::LoadJson(resources, "RavenshotLevels/levels");
    if (!json) return false;
    try {
        MultiplayerLevels.clear();
        CareerTasks.clear();
        for (const auto& [key, target] :
             {std::pair{"multiplayer", &MultiplayerLevels}, std::pair{"career", &CareerTasks}}) {
            const auto it = json->find(key);
            // An absent section leaves its list empty and the load still succeeds.
            if (it == json->end()) continue;
            for (const auto& entry : *it) {
                MultiplayerLevel level = ReadLevel(entry);
                // An unplayable level costs only itself, whereas an entry that throws in ReadLevel
                // stops the load.
                if (const std::string problem = level.Problem(); !problem.empty()) {
                    resources.Logger().Error("level " + std::to_string(level.ID) + " left out: " + problem);
                    continue;
                }
                target->push_back(std::move(level));
            }
        }
        return true;
    } catch (const std::exception& e) {
        resources.Logger().Error(std::string("the level list does not read: ") + e.what());
        return false;
    }
}

std::string MultiplayerLevel::Problem() const {
    // The modes' round lookups throw on an empty list, so such a level is refused here, before a
    // match can start on it.
    if (Distances.empty() || TargetPositions.empty() || TargetRotations.empty() || TargetScales.empty()) {
        return "every round list needs an entry";
    }
    if (Targets.empty()) return "no target";
    for (float d : Distances) {
        // The finite test is needed beside the sign test: NaN <= 0 is false, and infinity is
        // positive, so both would otherwise pass.
        if (!std::isfinite(d) || d <= 0) return "a distance is not a positive number";
    }
    return {};
}
