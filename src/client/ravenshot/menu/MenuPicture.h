#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

// Pictures the menu reads by resource path: the whole texture with its pivot in the middle.
class MenuPicture {
public:
    // None when the resource is missing or does not decode; the card then keeps no picture.
    static std::shared_ptr<engine::Sprite> Load(std::string_view path);
};
