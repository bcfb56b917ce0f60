#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class Crate;
class WeaponItem;

// The reward screen: a weapon (by id), a crate to open, or an amount of the game's coins or
// dollars with its source.
class ItemRecievedWindow : public BaseWindow {
public:
    enum class Content : int { Weapon = 0, Crate = 1, Currency = 2, None = 3 };
    static constexpr const char* DefaultSource = "money_recieved_screen";
    static constexpr float OkFadeTime = 0.5f;

    std::array<engine::Ref<engine::GameObject>, 3> Containers;
    engine::Ref<WeaponItem> WeaponCard;
    engine::Ref<engine::ui::Image> CrateImage;
    engine::Ref<engine::ui::Text> CrateName;
    engine::Ref<engine::ui::Image> CurrencyImage;
    // 0 coins, 1 dollars.
    std::array<std::shared_ptr<engine::Sprite>, 2> CurrencySprites;
    // The amount that flies to the counter.
    engine::Ref<engine::GameObject> RewardView;
    engine::Ref<engine::ui::Text> RewardText;
    engine::Ref<engine::ui::Image> Background;
    // 0 normal, 1 for a fortune crate.
    std::array<std::shared_ptr<engine::Sprite>, 2> BackgroundSprites;
    engine::Ref<engine::ui::CanvasGroup> OkGroup;
    engine::Ref<engine::ui::Button> OkButton;

    void Show(std::any args) override;
    void Recieve();

    Content Shown() const { return _shown; }
    const std::string& Source() const { return _source; }
    bool CountsForTournament() const { return _countsForTournament; }
    int Amount() const { return _amount; }
    int Currency() const { return _currency; }
    Crate* CrateToOpen() const { return _crate.Get(); }

protected:
    void Awake() override;

private:
    void Activate(Content content);
    void FadeOk(bool in);
    engine::Task OpenCrateSequence();
    engine::Task HandOverCurrency();

    Content _shown = Content::None;
    bool _countsForTournament = false;
    std::string _source;
    int _currency = 0;
    int _amount = 0;
    engine::Ref<Crate> _crate;
    bool _receiving = false;
};
