/*
 * Finds a flag by id in a device-local map and, on the first request, loads and decodes it from
 * the resources. Callers asking for the same flag share one texture, so a change made to it is
 * seen by all of them.
 */
#include "client/ravenshot/data/FlagLoader.h"

#include <map>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Resources.h"

namespace {
struct Flags {
    std::map<std::int32_t, std::shared_ptr<engine::Texture>> loaded;
};
}  // namespace

std::shared_ptr<engine::Texture> FlagLoader::GetFlag(std::int32_t id) {
    engine::Device& device = engine::Device::Current();
    auto& loaded = engine::DeviceLocal<Flags>::Get(device).loaded;
    auto it = loaded.find(id);
    if (it == loaded.end()) {
        std::shared_ptr<engine::Texture> flag;
        if (const auto bytes = device.Resources().LoadBytes("Textures/Flags/" + std::to_string(id))) {
            if (auto texture = engine::Texture::Decode(*bytes)) flag = std::make_shared<engine::Texture>(*texture);
        }
        // Stored even when loading or decoding failed, so the resource is not read again for this
        // id.
        it = loaded.emplace(id, std::move(flag)).first;
    }
    if (it->second != nullptr) return it->second;
    device.Log().Warning("Country " + std::to_string(id) + " not found.");
    return std::make_shared<engine::Texture>(4, 4);
}
