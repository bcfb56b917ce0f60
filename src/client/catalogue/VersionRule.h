#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What the application's version asks for against the latest version the platform announces.
enum class UpdateKind { None, Optional, Mandatory };

// The version rule of the start: major and minor must match the server's, or the start stops;
// when both versions have three parts and only the third differs, an update is offered.
class VersionRule {
public:
    // The parts of "1.4.2"; none unless the text is decimal integers (each within 32 bits)
    // separated by single dots.
    static std::optional<std::vector<std::int32_t>> Parse(std::string_view text);

    // Both lists need at least two parts; the caller treats shorter ones as no update.
    static UpdateKind Compare(std::span<const std::int32_t> server, std::span<const std::int32_t> application);

    // The rule on the two texts. A text that does not parse, or has fewer than two parts, gives
    // None and *problem says which text and why.
    static UpdateKind Check(std::string_view serverVersion, std::string_view applicationVersion,
                            std::string* problem = nullptr);
};
