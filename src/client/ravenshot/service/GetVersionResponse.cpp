/*
 * Compares the service's version with the one in the preferences and fails the reply when a
 * changed version is critical.
 */
#include "client/ravenshot/service/GetVersionResponse.h"

#include <charconv>
#include <stdexcept>

#include "engine/Device.h"
#include "engine/Prefs.h"

void GetVersionResponse::HandleData(const nlohmann::json& json) {
    const float stored = engine::Device::Current().Prefs().GetFloat("serverVersion", 1.0f);
    const std::string text = ReadText(json, "version");
    float version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The whole text has to be a number: "1.2" passes, while "1.2b" stops before the b and throws.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("reply member \"version\" is not a decimal number");
    }
    if (stored == 1.0f || stored == version) return;
    engine::Device::Current().Prefs().SetFloat("serverVersion", version);
    if (ReadBool(json, "critical")) throw std::runtime_error("Critical update");
}
