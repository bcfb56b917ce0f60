#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Resources;
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

// Swaps the menu's background between a sky, a picture or both, from the background assets
// under "Backgrounds/".
class BackgroundChanger : public engine::Behaviour {
public:
    struct Background {
        enum class Kind : int { Skybox = 0, StaticImage = 1, Both = 2, None = 3 };
        std::string Name;
        Kind Type = Kind::None;
        std::string Sky;
        std::shared_ptr<engine::Sprite> Picture;
    };

    engine::Ref<engine::ui::Image> BackgroundImage;

    // <background type="0|1|2" sky="name" picture="resource path"/>; none when the asset is
    // missing or does not read.
    static std::optional<Background> Load(const engine::Resources& resources, std::string_view name);

    // False when nothing changed: no such background, the current one, or one of no known kind
    // (logged; the current background stays).
    bool SetBackgroundIfNotTheSame(const std::string& backgroundFileName);
    std::optional<Background::Kind> GetCurrentBackgroundType() const;
    // The sky shown now; empty for none.
    const std::string& Skybox() const { return _skybox; }
    const std::optional<Background>& Current() const { return _currentBackground; }

private:
    std::optional<Background> _currentBackground;
    std::string _skybox;
};
