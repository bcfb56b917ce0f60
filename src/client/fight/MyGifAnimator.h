#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Texture;
namespace ui {
class RawImage;
}
}  // namespace engine

// Shows a list of frames on a raw image at a fixed rate, from the start of the run.
class MyGifAnimator : public engine::Behaviour {
public:
    int framesPerSecond = 10;
    engine::Ref<engine::ui::RawImage> myImage;
    std::vector<std::shared_ptr<engine::Texture>> gifFrames;

    // The frame shown t seconds after the start; none without frames.
    std::optional<std::size_t> FrameAt(double t) const;

protected:
    void Update() override;
};
