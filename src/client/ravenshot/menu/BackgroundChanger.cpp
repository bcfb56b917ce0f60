/*
 * Reads a background asset into a Background value and applies it to the menu's image and sky
 * name. SetBackgroundIfNotTheSame loads the candidate first, turns away a missing, repeated or
 * unknown one, and only then replaces the current state, so a refusal leaves the display as it
 * was.
 */
#include "client/ravenshot/menu/BackgroundChanger.h"

#include <pugixml.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"

std::optional<BackgroundChanger::Background> BackgroundChanger::Load(const engine::Resources& resources,
                                                                     std::string_view name) {
    // A name is one asset of the folder, never a path out of it.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    auto document = resources.LoadXml("Backgrounds/" + std::string(name));
    if (!document) return std::nullopt;
    const pugi::xml_node node = document->child("background");
    if (!node) return std::nullopt;
    Background background;
    background.Name = std::string(name);
    // Any number passes the cast, so type="7" gives a Kind outside the enumerators, and a missing
    // attribute gives None. The kind test in SetBackgroundIfNotTheSame turns both away.
    background.Type =
        static_cast<Background::Kind>(node.attribute("type").as_int(static_cast<int>(Background::Kind::None)));
    background.Sky = node.attribute("sky").as_string();
    // A picture that is not named, not found or not decodable leaves Picture null, and the
    // background is still returned.
    if (const std::string picture = node.attribute("picture").as_string(); !picture.empty()) {
        if (const auto bytes = resources.LoadBytes(picture)) {
            if (auto texture = engine::Texture::Decode(*bytes)) {
                background.Picture =
                    engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*texture)));
            }
        }
    }
    return background;
}

bool BackgroundChanger::SetBackgroundIfNotTheSame(const std::string& backgroundFileName) {
    std::optional<Background> next = Load(GetDevice().Resources(), backgroundFileName);
    if (!next) return false;
    // The comparison is by name and comes after the load, so asking for the current background
    // still reads its asset.
    if (_currentBackground && _currentBackground->Name == next->Name) return false;
    using Kind = Background::Kind;
    if (next->Type != Kind::Skybox && next->Type != Kind::StaticImage && next->Type != Kind::Both) {
        // Checked before anything is released, so that the menu keeps a background it can show.
        GetDevice().Log().Warning("background " + backgroundFileName + ": no known kind");
        return false;
    }
    _currentBackground.reset();
    if (next->Type == Kind::Skybox || next->Type == Kind::Both) _skybox = next->Sky;
    if (BackgroundImage) {
        if (next->Type == Kind::StaticImage || next->Type == Kind::Both) BackgroundImage->SetSprite(next->Picture);
        // Only Skybox hides the image object; for Both it stays active with the new picture.
        BackgroundImage->GetGameObject().SetActive(next->Type != Kind::Skybox);
    }
    // The move empties next, so every use of it has to come before this line.
    _currentBackground = std::move(next);
    return true;
}

std::optional<BackgroundChanger::Background::Kind> BackgroundChanger::GetCurrentBackgroundType() const {
    if (!_currentBackground) return std::nullopt;
    return _currentBackground->Type;
}
