#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Behaviour.h"
#include "engine/image/Texture.h"

namespace engine {
class Resources;
}

// A check of the rifle targets' colour maps against their points tables: along the bull's-eye's
// row and column, every visible pixel should score. Writes its report to the log once.
class TargetColormapsTest : public engine::Behaviour {
public:
    static constexpr int TargetCount = 15;

    // The whole report for targets 1 to lastTarget.
    static std::string Execute(const engine::Resources& resources, int lastTarget = TargetCount);
    // The colour to points table of a points file; empty when it does not read.
    static std::unordered_map<std::uint32_t, float> GetColorScoreDictionary(const engine::Resources& resources,
                                                                            const std::string& configPath);
    // The points of (u, v) by colour alone: the pixel's colour, else a neighbour's, else 0.
    static float GetTargetScoreOnColormapForPoint(const engine::Texture& colorMap,
                                                  const std::unordered_map<std::uint32_t, float>& points, float u,
                                                  float v);

protected:
    void Start() override;
};
