/*
 * Draws a board as a pool of tinted squares that is matched to the tiles anew each frame.
 * LateUpdate walks the cells, takes the next piece from PieceAt for each visible tile and passes
 * on only the values that changed. Pieces are not bound to tiles: the same piece may show another
 * tile in the next frame. They are kept for reuse, and those left over are switched off.
 */
#include "client/brixel/TileView.h"

#include <memory>

#include "client/brixel/GameBoard.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/image/Texture.h"
#include "kits/match3/Tiles.h"

namespace {

constexpr int kSquarePixels = 32;
// The square's share of a cell: a thin gap shows where one tile ends.
constexpr float kCellShare = 0.9f;

// One white square, shared by every board of a device and tinted per tile.
struct SquareSprite {
    std::shared_ptr<engine::Sprite> sprite;
};

std::shared_ptr<engine::Sprite> SquareSpriteOf(engine::Device& device) {
    SquareSprite& shared = engine::DeviceLocal<SquareSprite>::Get(device);
    // Built on the first request for a device; later requests get the same sprite. The pixels are
    // plain white so that a renderer's tint comes out as the exact colour.
    if (shared.sprite) return shared.sprite;
    auto texture = std::make_shared<engine::Texture>(kSquarePixels, kSquarePixels);
    for (int y = 0; y < kSquarePixels; ++y) {
        for (int x = 0; x < kSquarePixels; ++x) texture->SetPixel(x, y, {255, 255, 255, 255});
    }
    shared.sprite = engine::Sprite::FromTexture(std::move(texture), "BrixelTile");
    return shared.sprite;
}

engine::Color CandyColorOf(kit::match3::CandyColor color) {
    using kit::match3::CandyColor;
    switch (color) {
        case CandyColor::Blue:
            return engine::Color::FromBytes(40, 110, 230);
        case CandyColor::Green:
            return engine::Color::FromBytes(50, 180, 70);
        case CandyColor::Orange:
            return engine::Color::FromBytes(245, 140, 30);
        case CandyColor::Purple:
            return engine::Color::FromBytes(150, 60, 200);
        case CandyColor::Red:
            return engine::Color::FromBytes(220, 40, 50);
        case CandyColor::Yellow:
            return engine::Color::FromBytes(245, 215, 40);
    }
    // Reached only by a value outside the six colours; the switch has no default, so compilers can
    // warn when a new colour is not handled.
    return engine::Color::Gray();
}

}  // namespace

engine::Color TileView::ColorOf(const kit::match3::Tile& tile) {
    using Kind = kit::match3::Tile::Kind;
    // Candies are asked for first, because striped and wrapped ones have kinds of their own that
    // the switch below would turn grey. A striped blue, for example, goes from (40, 110, 230) to
    // about (148, 183, 243).
    if (const kit::match3::Candy* candy = kit::match3::AsCandy(&tile)) {
        const engine::Color base = CandyColorOf(candy->color);
        // Striped and wrapped candies: halfway to white.
        if (tile.GetKind() != Kind::Candy) return engine::Color::Lerp(base, engine::Color::White(), 0.5f);
        return base;
    }
    switch (tile.GetKind()) {
        case Kind::ColorBomb:
            return engine::Color::FromBytes(90, 60, 40);
        case Kind::SpecialBlock:
            return engine::Color::FromBytes(130, 130, 140);
        case Kind::Collectable:
            return engine::Color::FromBytes(255, 120, 200);
        default:
            return engine::Color::Gray();
    }
}

TileView::Piece& TileView::PieceAt(std::size_t index) {
    // Grows the pool up to the index. New pieces start inactive, in step with shown being false.
    // The returned reference holds only until the pool grows again, so it must not be kept across
    // another call.
    while (_pieces.size() <= index) {
        engine::GameObject* object = GetDevice().CreateObject("TilePiece", &GetGameObject());
        auto& renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer.SetSprite(SquareSpriteOf(GetDevice()));
        object->SetActive(false);
        _pieces.push_back({&renderer, {}, engine::Color::White(), 0.0f, false});
    }
    return _pieces[index];
}

void TileView::LateUpdate() {
    GameBoard* owner = board.Get();
    if (!owner) return;
    std::size_t used = 0;
    // Without a positive tile width no piece is used, so the loop at the end hides them all, and
    // the division by size below never meets zero.
    if (owner->tileW > 0.0f) {
        for (int y = 0; y < owner->Height(); ++y) {
            for (int x = 0; x < owner->Width(); ++x) {
                kit::match3::Tile* tile = owner->GetTile(x, y);
                if (!tile || !tile->GetGameObject().ActiveInHierarchy()) continue;
                Piece& piece = PieceAt(used++);
                if (!piece.shown) {
                    piece.renderer->GetGameObject().SetActive(true);
                    piece.shown = true;
                }
                const engine::Vec3 at = tile->GetGameObject().GetTransform().Position();
                if (!(piece.position == at)) {
                    piece.position = at;
                    piece.renderer->GetTransform().SetPosition(at);
                }
                const float size = owner->tileW * kCellShare;
                if (piece.size != size) {
                    piece.size = size;
                    // The square is scaled through its pixel density: a tile width of 1 gives a
                    // size of 0.9 and 32 / 0.9, about 35.6 pixels per unit, so 32 pixels span 0.9
                    // units.
                    piece.renderer->SetPixelsPerUnit(static_cast<float>(kSquarePixels) / size);
                }
                const engine::Color color = ColorOf(*tile);
                if (!(piece.color == color)) {
                    piece.color = color;
                    piece.renderer->SetColor(color);
                }
            }
        }
    }
    // Pieces are handed out from index 0 without gaps, so the shown ones always form an unbroken
    // run at the front, and the first hidden piece ends the loop.
    for (std::size_t i = used; i < _pieces.size() && _pieces[i].shown; ++i) {
        _pieces[i].renderer->GetGameObject().SetActive(false);
        _pieces[i].shown = false;
    }
}
