/*
 * Declares a window whose tab parts sit in parallel arrays: entry i of each TabCount array belongs
 * to the CratesTab with value i. ShowTab goes through them together and skips null entries.
 */
#pragma once

#include <any>
#include <array>
#include <memory>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SnapScrollRect;

// The crates in tabs, the name of the crate in the middle of the carousel above them.
class CratesWindow : public BaseWindow {
public:
    // The values are array indices, so they must run from 0 without gaps, and TabCount must match
    // them.
    enum class CratesTab : int { Crates = 0, Cases = 1, Specialoffers = 2 };
    static constexpr int TabCount = 3;

    std::array<engine::Ref<engine::ui::Image>, TabCount> TabImages;
    std::array<engine::Ref<engine::ui::Text>, TabCount> TabTexts;
    std::array<engine::Ref<engine::ui::Button>, TabCount> TabButtons;
    // 0 selected, 1 the others.
    std::array<std::shared_ptr<engine::Sprite>, 2> TabSprites;
    // Same order as TabSprites: white for the selected tab, grey for the others.
    std::array<engine::Color, 2> TabTextColors{engine::Color{1, 1, 1, 1}, engine::Color{0.6f, 0.6f, 0.6f, 1}};
    std::array<engine::Ref<engine::GameObject>, TabCount> ItemContainers;
    engine::Ref<engine::ui::Text> CrateName;
    engine::Ref<SnapScrollRect> Carousel;

    void OnShown(std::any args) override;
    void Close() override;
    void ShowTab(CratesTab tab);

    CratesTab Shown() const { return _shown; }

protected:
    void Awake() override;

private:
    void OnSelectionChanged();

    CratesTab _shown = CratesTab::Crates;
    // Held from OnShown until Close; Hide leaves it in place.
    engine::Subscription _selection;
};
