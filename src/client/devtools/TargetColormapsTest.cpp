/*
 * Builds a text report of the visible colours on each target's centre lines that score nothing.
 * Start logs the report that Execute returns. For each target, Execute loads the colour map and
 * the points table, samples both lines through the scoring method and groups the failures by
 * colour. The work is done in static methods that take the resources as an argument, so the report
 * can also be made without a running behaviour.
 */
#include "client/devtools/TargetColormapsTest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "client/ravenshot/app/TargetController.h"
#include "engine/Device.h"
#include "engine/Resources.h"

namespace {

// Two digits a channel, alpha last: 255, 128, 0, 255 gives FF8000FF. The buffer holds these eight
// digits and the closing zero.
std::string Hex(engine::Color32 c) {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

using Failures = std::map<std::string, std::vector<std::pair<float, float>>>;

// The number after the title counts distinct colours, not sample points, since the map has one
// entry for each colour.
void Append(std::string& report, const char* title, const Failures& failures) {
    report += "-------------------------------------\n";
    report += std::string(title) + std::to_string(failures.size()) + "\n";
    for (const auto& [colour, points] : failures) report += "color " + colour + "\n" + "\n...............\n";
}

}  // namespace

void TargetColormapsTest::Start() { GetDevice().Log().Info(Execute(GetDevice().Resources())); }

std::unordered_map<std::uint32_t, float> TargetColormapsTest::GetColorScoreDictionary(
    const engine::Resources& resources, const std::string& configPath) {
    const auto xml = resources.LoadText(configPath);
    std::string error;
    // A missing file and a table that does not parse both end as nullopt, and so as an empty
    // table, in which no colour scores.
    auto table = xml ? TargetController::ReadPointsTable(*xml, &error) : std::nullopt;
    return table ? std::move(*table) : std::unordered_map<std::uint32_t, float>{};
}

float TargetColormapsTest::GetTargetScoreOnColormapForPoint(const engine::Texture& colorMap,
                                                            const std::unordered_map<std::uint32_t, float>& points,
                                                            float u, float v) {
    const int w = colorMap.Width();
    const int h = colorMap.Height();
    // Checked before the casts below: converting a NaN or an infinity to int is undefined, and a
    // map without pixels would give clamp an upper bound below 0.
    if (w <= 0 || h <= 0 || !std::isfinite(u) || !std::isfinite(v)) return 0;
    // On a map 100 wide, u 0.5 gives column 50, and u 1 gives 100, which is clamped to 99.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(h)), 0, h - 1);
    const auto known = [&](int px, int py) { return points.find(TargetController::Key(colorMap.GetPixel(px, py))); };
    auto found = known(x, y);
    // Runs only when the pixel's own colour is unknown. The search goes row by row through the
    // nearby pixels and the first known colour wins, not the closest one.
    for (int row = y - 2; row <= y + 2 && found == points.end(); ++row) {
        for (int col = x - 2; col <= x + 2; ++col) {
            if (col <= 0 || row <= 0 || col == x || row == y || col >= w || row >= h) continue;
            found = known(col, row);
            if (found != points.end()) break;
        }
    }
    // Points lose their fraction: 10.9 scores 10, while 0.5 scores 0 and so looks like an unknown
    // colour to Execute.
    return found == points.end() ? 0.0f : std::trunc(found->second);
}

std::string TargetColormapsTest::Execute(const engine::Resources& resources, int lastTarget) {
    std::string report = "Result of testing colors of all targets:\n";
    for (int i = 1; i <= lastTarget; ++i) {
        report += "Target " + std::to_string(i) + ": \n";
        const std::optional<Target> target = Target::Load(resources, i);
        std::optional<engine::Texture> map;
        std::unordered_map<std::uint32_t, float> points;
        if (target) {
            if (const auto bytes = resources.LoadBytes("Textures/Targets/" + target->ColorMapPath)) {
                map = engine::Texture::Decode(*bytes);
            }
            points = GetColorScoreDictionary(resources, target->ConfigPath);
        }
        Failures horizontal;
        Failures vertical;
        // If the target or its map did not load, nothing is scanned and both lists are reported
        // with a count of 0.
        if (target && map) {
            const auto scan = [&](Failures& failures, bool alongU) {
                // The step is summed in single precision, as the maps were drawn against.
                for (float s = 0; s < 1.0f; s += 0.01f) {
                    const float u = alongU ? s : target->bullsEye.x;
                    const float v = alongU ? target->bullsEye.y : s;
                    if (GetTargetScoreOnColormapForPoint(*map, points, u, v) != 0) continue;
                    const engine::Color32 pixel =
                        map->GetPixel(static_cast<int>(u * static_cast<float>(map->Width())),
                                      static_cast<int>(v * static_cast<float>(map->Height())));
                    // Fully transparent pixels are not part of the visible target, so they may
                    // score nothing without being a failure.
                    if (pixel.a == 0) continue;
                    failures[Hex(pixel)].emplace_back(u, v);
                }
            };
            scan(horizontal, true);
            scan(vertical, false);
        }
        Append(report, "Failed horizontal tests(from left): ", horizontal);
        Append(report, "Failed vertical tests(from up): ", vertical);
        report += "-------------------------------------\n";
        report += "=================================================================\n";
    }
    return report;
}
