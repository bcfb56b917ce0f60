/*
 * Mirrors a board's balls onto a pool of tinted discs once per frame. LateUpdate hands out discs
 * by order in the ball list, so a disc can stand for another ball in the next frame, and its
 * cached position and colour decide what has to be sent to the renderer. Discs are created on
 * demand, then hidden and reused rather than removed.
 */
#include "client/plopwood/BoardView.h"

#include <cmath>
#include <memory>

#include "client/plopwood/PlayerIndicator.h"
#include "client/plopwood/PlayerObject.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/image/Texture.h"
#include "kits/bubble/BubbleGridBuilder.h"

namespace {

constexpr int kDiscPixels = 32;

// One white disc a ball wide, shared by every board of a device and tinted per ball.
struct DiscSprite {
    std::shared_ptr<engine::Sprite> sprite;
};

std::shared_ptr<engine::Sprite> DiscSpriteOf(engine::Device& device) {
    // Drawn at the first request and then kept with the device, so later boards get the same
    // sprite.
    DiscSprite& shared = engine::DeviceLocal<DiscSprite>::Get(device);
    if (shared.sprite) return shared.sprite;
    auto texture = std::make_shared<engine::Texture>(kDiscPixels, kDiscPixels);
    const float radius = kDiscPixels / 2.0f;
    for (int y = 0; y < kDiscPixels; ++y) {
        for (int x = 0; x < kDiscPixels; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - radius;
            const float dy = static_cast<float>(y) + 0.5f - radius;
            // Pixel centres are measured against 15.5: in row 15, x = 0 lies about 15.51 from the
            // middle and is left out, x = 1 lies about 14.51 and is filled.
            if (std::sqrt(dx * dx + dy * dy) <= radius - 0.5f) texture->SetPixel(x, y, {255, 255, 255, 255});
        }
    }
    shared.sprite = engine::Sprite::FromTexture(std::move(texture), "PlopwoodBall");
    return shared.sprite;
}

bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// The reference holds only until the next call, since growing the vector may move the discs.
BoardView::Disc& BoardView::DiscAt(std::size_t index) {
    while (_discs.size() <= index) {
        engine::GameObject* object = GetDevice().CreateObject("BallView", &GetGameObject());
        auto& renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(DiscSpriteOf(GetDevice()));
        // The texture's 32 pixels span one ball diameter, so the disc is as wide as the ball
        // whatever the radius.
        renderer.SetPixelsPerUnit(kDiscPixels / (2.0f * kit::bubble::BubbleGridBuilder::kBallRadius));
        // Under the aim's lines.
        renderer.SetSortingOrder(-1);
        object->SetActive(false);
        _discs.push_back({&renderer, {}, engine::Color::White(), false});
    }
    return _discs[index];
}

void BoardView::LateUpdate() {
    PlayerObject* owner = board.Get();
    if (!owner || !owner->gridBuilder) return;
    std::size_t used = 0;
    for (const auto& ball : owner->gridBuilder->Balls()) {
        if (!ball || !ball->Exists()) continue;
        Disc& disc = DiscAt(used++);
        if (!disc.shown) {
            disc.renderer->GetGameObject().SetActive(true);
            disc.shown = true;
        }
        if (disc.position.x != ball->position.x || disc.position.y != ball->position.y) {
            disc.position = ball->position;
            disc.renderer->GetTransform().SetLocalPosition({ball->position.x, ball->position.y, 0.0f});
        }
        const engine::Color color = PlayerIndicator::ItemColorToColor(ball->color);
        if (!Same(disc.color, color)) {
            disc.color = color;
            disc.renderer->SetColor(color);
        }
    }
    // Shown discs form an unbroken run from index 0, so the first hidden one ends the loop: after
    // 5 shown and 3 used, it hides 3 and 4 and stops at 5.
    for (std::size_t i = used; i < _discs.size() && _discs[i].shown; ++i) {
        _discs[i].renderer->GetGameObject().SetActive(false);
        _discs[i].shown = false;
    }
}
