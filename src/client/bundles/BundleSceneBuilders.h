#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Device;
}

// The scene builders a bundle may name, per device. A bundle brings data only: what it builds is
// always one of these.
class BundleSceneBuilders {
public:
    using Builder = std::function<void(engine::Device&)>;

    static BundleSceneBuilders& Of(engine::Device& device);

    void Register(std::string name, Builder builder) {
        _builders.insert_or_assign(std::move(name), std::move(builder));
    }
    const Builder* Find(std::string_view name) const {
        auto it = _builders.find(name);
        return it == _builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder, std::less<>> _builders;
};
