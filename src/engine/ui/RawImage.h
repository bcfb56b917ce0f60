#pragma once

#include <memory>
#include <utility>

#include "engine/image/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A whole texture with a colour (a downloaded picture shown as it came).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

private:
    std::shared_ptr<Texture> _texture;
};

}  // namespace engine::ui
