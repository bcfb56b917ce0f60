/*
 * Picks a frame from elapsed game time rather than counting updates, so a slow frame rate skips
 * pictures but keeps the pace.
 */
#include "client/fight/MyGifAnimator.h"

#include <cmath>

#include "client/fight/GameManager.h"
#include "engine/Device.h"
#include "engine/image/Texture.h"
#include "engine/ui/RawImage.h"

std::optional<std::size_t> MyGifAnimator::FrameAt(double t) const {
    if (gifFrames.empty() || framesPerSecond <= 0 || !(t >= 0)) return std::nullopt;
    // At 10 frames per second, t = 1.25 gives step 12, which is frame 2 of 5.
    const auto step = static_cast<std::uint64_t>(std::floor(t * framesPerSecond));
    return static_cast<std::size_t>(step % gifFrames.size());
}

void MyGifAnimator::Update() {
    GameManager* manager = GameManager::Manager();
    if (!manager || manager->IsCurrentUserRobot() || !myImage) return;
    if (const auto frame = FrameAt(GetDevice().Time().FrameGameTime())) myImage->SetTexture(gifFrames[*frame]);
}
