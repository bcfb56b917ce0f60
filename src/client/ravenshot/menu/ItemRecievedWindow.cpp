/*
 * Shows one reward and hands it over once the player confirms. Show picks the content from the
 * type held in its argument, Activate switches the containers and brings in the OK button, and
 * Recieve runs the ending that fits _shown. The crate and currency endings are tasks timed with
 * waits, and the crate one can lead back to Show with the weapon that came out. Closeable stays
 * false from Show until an ending is ready to close the window, or until Activate finds there is
 * nothing to show.
 */
#include "client/ravenshot/menu/ItemRecievedWindow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/widgets/Crate.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "client/ravenshot/menu/widgets/EmissionAnimation.h"
#include "engine/Device.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ItemRecievedWindow::Awake() {
    if (OkButton) OkButton->onClick.AddListener(*this, [this] { Recieve(); });
}

void ItemRecievedWindow::Show(std::any args) {
    Closeable = false;
    _receiving = false;
    // The button stays invisible and dead until FadeOk(true) has finished, so the reward cannot be
    // confirmed while it is still arriving.
    if (OkGroup) {
        OkGroup->SetAlpha(0.0f);
        OkGroup->SetInteractable(false);
    }
    if (Background) Background->SetSprite(BackgroundSprites[0]);
    const Weapon* weapon = nullptr;
    // An id that matches no weapon leaves this null and falls through to the last branch, just
    // like an argument of an unknown type.
    if (const int* id = std::any_cast<int>(&args)) weapon = DataHolder::FindWeapon(*id);
    // any_cast matches the exact type, so the caller has to pass a plain Crate*, not a pointer to
    // const.
    Crate* const* crate = std::any_cast<Crate*>(&args);
    if (weapon) {
        if (WeaponCard) WeaponCard->Init(*weapon);
        Activate(Content::Weapon);
    } else if (crate && *crate) {
        _crate = *crate;
        if (Background && _crate->Name.find("Fortune Crate") != std::string::npos) {
            Background->SetSprite(BackgroundSprites[1]);
        }
        if (CrateImage) CrateImage->SetSprite(_crate->Preview);
        if (CrateName) CrateName->SetText(_crate->Name);
        Activate(Content::Crate);
    } else if (const auto* list = std::any_cast<std::vector<std::any>>(&args);
               list && list->size() >= 2 && std::any_cast<int>(&(*list)[0]) && std::any_cast<int>(&(*list)[1])) {
        // The list holds currency, amount, source and tournament flag, in that order.
        _currency = std::any_cast<int>((*list)[0]);
        _amount = std::any_cast<int>((*list)[1]);
        if (list->size() > 3) {
            if (const bool* counts = std::any_cast<bool>(&(*list)[3])) _countsForTournament = *counts;
        }
        _source = DefaultSource;
        if (list->size() > 2) {
            // The source must be held as a std::string; a string literal put straight into the
            // list is a const char*, does not match, and leaves DefaultSource.
            if (const auto* source = std::any_cast<std::string>(&(*list)[2])) _source = *source;
        }
        if (RewardText) RewardText->SetText(std::to_string(_amount) + (_currency == 0 ? " coins" : " dollars"));
        Activate(Content::Currency);
    } else {
        // Nothing this screen can show: it can be left at once rather than hold the menu.
        GetDevice().Log().Warning("reward screen: nothing to show for its argument");
        Activate(Content::None);
    }
    SoundManager::PlaySound(SoundManager::Sounds::ItemRecieved);
    // Moved last because crate and list point into args.
    BaseWindow::Show(std::move(args));
}

void ItemRecievedWindow::Activate(Content content) {
    _shown = content;
    // The content's number is the container's index. None is 3, past the last container, so it
    // hides all three.
    for (std::size_t i = 0; i < Containers.size(); ++i) {
        if (Containers[i]) Containers[i]->SetActive(static_cast<int>(i) == static_cast<int>(content));
    }
    if (content == Content::None) Closeable = true;
    if (content == Content::Currency) {
        if (CurrencyImage) CurrencyImage->SetSprite(CurrencySprites[_currency == 0 ? 0 : 1]);
        if (RewardView) {
            RewardView->SetActive(true);
            engine::Transform& view = RewardView->GetTransform();
            // A slide left from an earlier show would keep moving the view after it is put back at
            // its start.
            engine::tween::Kill(&view);
            view.SetLocalPosition({1500.0f, 0.0f, 0.0f});
            view.SetLocalScale({1.0f, 1.0f, 1.0f});
            engine::Ref<ItemRecievedWindow> self(this);
            // The amount slides from 1500 to 0 in one second and the OK button appears when it
            // lands, hence the return below. Without a RewardView the button fades in at once.
            engine::tween::MoveLocalX(&view, 0.0f, 1.0f).SetEase(engine::tween::Ease::OutCubic).OnComplete([self] {
                if (self) self->FadeOk(true);
            });
            return;
        }
    }
    FadeOk(true);
}

// Fading out disables the button immediately, while fading in enables it at the end, so it takes
// no taps when half visible. The running fade is killed first, and the new one starts from the
// current alpha, so a change of direction does not jump.
void ItemRecievedWindow::FadeOk(bool in) {
    if (!OkGroup) return;
    engine::Ref<engine::ui::CanvasGroup> group(OkGroup.Get());
    engine::tween::Kill(group.Get());
    if (!in) group->SetInteractable(false);
    engine::tween::To<float>([group] { return group ? group->Alpha() : 1.0f; },
                             [group](float a) {
                                 // The group may be destroyed while the tween runs, so the
                                 // callbacks test their Ref first.
                                 if (group) group->SetAlpha(a);
                             },
                             in ? 1.0f : 0.0f, OkFadeTime)
        .SetTarget(group.Get())
        .SetEase(engine::tween::Ease::InOutCubic)
        .OnComplete([group, in] {
            if (group && in) group->SetInteractable(true);
        });
}

void ItemRecievedWindow::Recieve() {
    // One hand-over per show: a second tap during it would pay twice.
    if (_receiving) return;
    // Cleared again in Show, so a new reward can be confirmed.
    _receiving = true;
    FadeOk(false);
    switch (_shown) {
        case Content::Currency:
            // The game's own coins and dollars have no account here: the reward is shown, not credited.
            MessageBoxManager::ShowInfoMessage("Unavailable",
                                               "Coins and dollars of the game are not available in this version.",
                                               YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
            StartTask(HandOverCurrency());
            break;
        case Content::Crate:
            StartTask(OpenCrateSequence());
            break;
        case Content::Weapon:
        case Content::None:
            Closeable = true;
            Close();
            break;
    }
}

// The unlock sound runs on its own sequence at 1.25 s. The task waits 0.5 s for the button to fade
// and then for four swings of 0.25 s, so the crate opens at about 1.5 s, just after the sound.
engine::Task ItemRecievedWindow::OpenCrateSequence() {
    SoundManager::PlaySound(SoundManager::Sounds::CrateShaking);
    engine::Ref<ItemRecievedWindow> self(this);
    engine::tween::NewSequence().AppendInterval(1.25f).AppendCallback(
        [] { SoundManager::PlaySound(SoundManager::Sounds::CrateUnlock); });
    co_await engine::Seconds(OkFadeTime);
    if (CrateImage) {
        engine::Transform& picture = CrateImage->GetGameObject().GetTransform();
        // An even number of yoyo loops ends the picture at the rotation it started from.
        auto shake = engine::tween::Rotate(&picture, engine::Vec3{0.0f, 0.0f, 10.0f}, 0.25f)
                         .SetEase(engine::tween::Ease::InOutCubic)
                         .SetLoops(4, engine::tween::LoopType::Yoyo);
        co_await engine::Seconds(shake.TotalDuration());
    }
    // The crate can be gone after the waits; the window then just closes.
    if (!_crate) {
        Closeable = true;
        Close();
        co_return;
    }
    // The weapon comes back to this type of window through its id. The cast matters because Show
    // recognises a weapon by an int and nothing else.
    _crate->OpenCrate([](const Weapon* weapon) {
        if (!weapon) return;
        MenuManager::ShowWindow(MenuManager::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
                                static_cast<int>(weapon->ID));
    });
}

engine::Task ItemRecievedWindow::HandOverCurrency() {
    co_await engine::Seconds(OkFadeTime);
    const bool coins = _currency == 0;
    // The icons leave from the reward view, or from its number where the screen has no view.
    engine::GameObject* from = RewardView ? RewardView.Get() : RewardText ? &RewardText->GetGameObject() : nullptr;
    if (MenuManager* manager = MenuManager::Instance(); manager && from) {
        const engine::Vec3 to = coins ? manager->GetCurrencyViewWorldPos() : manager->GetSuperCurrencyViewWorldPos();
        EmissionAnimation::Emit(
            from->GetTransform().Position(), to,
            coins ? EmissionAnimation::RewardType::Currency : EmissionAnimation::RewardType::SuperCurrency);
    }
    // The shown number counts down to 0, a fifth of what is left each frame.
    int shown = _amount;
    while (shown > 0) {
        // The minimum of 1 lets small numbers finish, since 4 / 5 is 0. From 12 the text runs 10,
        // 8, 7, 6 and then down by ones to 0, without going below it.
        shown -= std::max(1, shown / 5);
        if (RewardText) RewardText->SetText(std::to_string(shown) + (coins ? " coins" : " dollars"));
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(1.0);
    // One of the two amounts is zero: 50 coins are passed as 50 and 0, 50 dollars as 0 and 50.
    CommonUtils::ChangePlayerBalance(coins ? _amount : 0, coins ? 0 : _amount, _source, _countsForTournament, nullptr);
    co_await engine::Seconds(1.0);
    Closeable = true;
    Close();
}
