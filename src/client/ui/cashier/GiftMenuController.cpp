/*
 * Runs the gift panel with its two tabs, the registration bonus and the deposit offers, and keeps
 * one of them in front. Show picks the tab from the requested screen and the user's gift data, and
 * raises the loading popup, which the chosen path has to take down again. Events from the two
 * child windows come back here to lift the popup or close the panel. Initiate must run first,
 * because it stores the manager and makes these subscriptions.
 */
#include "client/ui/cashier/GiftMenuController.h"

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/cashier/CashierText.h"
#include "client/ui/cashier/DepositWindow.h"
#include "client/ui/cashier/GiftWindow.h"
#include "client/ui/cashier/RegistrationBonusWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/IShowableManager.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/ShowConfig.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

// Points into the session's own user, so callers fetch it anew each time instead of keeping it. It
// is null without a session, which the two helpers below read as no gift and no deposit gift.
User* CurrentUser() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? &session->User() : nullptr;
}

double RegistrationGift() {
    const User* user = CurrentUser();
    return user ? CashierText::FiniteOrZero(user->RegGift) : 0.0;
}

bool DepositGiftAllowed() {
    const User* user = CurrentUser();
    return user && user->DepositGiftAllowed;
}

}  // namespace

void GiftMenuController::Initiate(IShowableManager& manager) {
    // Until this is set, ShowLoading and HideLoading do nothing.
    _manager = &manager;
    if (GiftWindow) GiftWindow->Initiate();
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        _userInited = session->UserInited.Add([this] { OnUserInit(); });
    }
    if (DepositWindow) DepositWindow->Initiate(manager);
    if (RegistrationGiftWindow) RegistrationGiftWindow->Initiate(manager);
    if (DepositGiftButton) DepositGiftButton->onClick.AddListener(*this, [this] { OnDepositRootClick(); });
    if (RegistrationGiftButton)
        RegistrationGiftButton->onClick.AddListener(*this, [this] { OnRegistrationGiftButton(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Hide(); });
    if (RegistrationGiftWindow) {
        _giftReceived = RegistrationGiftWindow->OnGiftReceived.Add([this](bool regCase) { OnGiftReceived(regCase); });
        // The offer's skip leaves nothing to see: the panel would stop every click for nothing.
        _bonusHidden = RegistrationGiftWindow->Hidden.Add([this](const UiEventArgs&) {
            // When the deposit tab is in front, the bonus window being hidden must not take the
            // whole panel away.
            if (!DepositWindow || !DepositWindow->GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
        });
    }
    if (DepositWindow) {
        // The leading :: names the class, because inside this controller the member DepositWindow
        // hides it.
        _loadingEvent =
            DepositWindow->LoadingEvent.Add([this](::DepositWindow&, const ::DepositWindow::LoadingEventArgs& args) {
                DepositWindow_LoadingEvent(args.Succeeeded);
            });
        _preprocessCompleted =
            DepositWindow->OnDepositPreProcessCompleted.Add([this] { OnDepositPreprocessCompleted(); });
    }
}

void GiftMenuController::ShowLoading() {
    if (_manager) _manager->Show<LoadingPopup>(std::make_shared<ShowConfig>(ShowType::OnTop));
}

void GiftMenuController::HideLoading() {
    if (_manager) _manager->Hide<LoadingPopup>();
}

void GiftMenuController::Show(GiftMenuScreen screen) {
    _lastScreen = screen;
    // Every screen starts with the popup up. The bonus path lowers it in OnRegGiftSelected, the
    // deposit path when LoadingEvent arrives, and the case without any bonus right below.
    ShowLoading();
    switch (screen) {
        case GiftMenuScreen::DepositAndReg:
            // A registration gift takes precedence, and the tab buttons appear only if a deposit
            // gift is allowed as well. With a gift of 0 and deposits allowed, the deposit form
            // opens alone, without tabs.
            if (RegistrationGift() > 0) {
                if (ButtonsRoot) ButtonsRoot->SetActive(DepositGiftAllowed());
                OnGiftButton(true, false);
            } else if (!DepositGiftAllowed()) {
                // The panel is not activated on this path; the user sees just the message.
                HideLoading();
                if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) {
                    box->ShowMessage(NoBonusesTitle, NoBonusesText, true);
                }
            } else {
                if (ButtonsRoot) ButtonsRoot->SetActive(false);
                // The form has to be active before StartLoading, which reports a failure at once
                // when its task cannot run on an inactive object.
                ShowDepositForm();
                if (DepositWindow) DepositWindow->StartLoading();
            }
            break;
        case GiftMenuScreen::Registration:
            if (ButtonsRoot) ButtonsRoot->SetActive(false);
            OnGiftButton(true, true);
            // The qualified call runs the base class's own Show, not the overload taking the gift
            // and the case, which OnGiftButton has already reached through OnRegGiftSelected.
            if (RegistrationGiftWindow) RegistrationGiftWindow->UiItemBase::Show(nullptr);
            break;
        case GiftMenuScreen::Deposit:
            if (ButtonsRoot) ButtonsRoot->SetActive(false);
            ShowDepositForm();
            if (DepositWindow) DepositWindow->StartLoading();
            break;
    }
}

void GiftMenuController::OnGiftButton(bool isRegGiftAvailable, bool registrationCase) {
    GetGameObject().SetActive(true);
    if (!isRegGiftAvailable) {
        OnDepositRootClick();
        return;
    }
    // The bonus is shown first and its skip button set afterwards: offered in the registration
    // case, hidden when the bonus was opened from the menu.
    OnRegGiftSelected(registrationCase);
    if (!RegistrationGiftWindow) return;
    if (registrationCase) {
        RegistrationGiftWindow->ShowSkipButton();
    } else {
        RegistrationGiftWindow->HideSkipButton();
    }
}

void GiftMenuController::SetTabs(bool depositOpen) {
    auto look = [](const engine::Ref<engine::ui::Button>& button, const std::shared_ptr<engine::Sprite>& sprite,
                   bool interactable) {
        if (!button) return;
        if (engine::ui::Image* image = button->GetGameObject().GetComponent<engine::ui::Image>())
            image->SetSprite(sprite);
        button->SetInteractable(interactable);
    };
    // The open tab's button gets the active sprite but cannot be clicked, so the current tab is
    // not opened a second time. With depositOpen true, only the registration button reacts.
    look(DepositGiftButton, depositOpen ? ActiveButton : InactiveButton, !depositOpen);
    look(RegistrationGiftButton, depositOpen ? InactiveButton : ActiveButton, depositOpen);
}

void GiftMenuController::OnRegGiftSelected(bool registrationCase) {
    // The bonus needs no download, so the popup raised by Show comes down at once.
    HideLoading();
    SetTabs(false);
    if (DepositWindow) DepositWindow->GetGameObject().SetActive(false);
    if (RegistrationGiftWindow) RegistrationGiftWindow->Show(RegistrationGift(), registrationCase);
}

void GiftMenuController::ShowDepositForm() {
    GetGameObject().SetActive(true);
    SetTabs(true);
    // The deposit object becomes active before the bonus one is switched off. Should that raise
    // Hidden, the handler set in Initiate finds the deposit tab active and keeps the panel open.
    if (DepositWindow) DepositWindow->GetGameObject().SetActive(true);
    if (RegistrationGiftWindow) RegistrationGiftWindow->GetGameObject().SetActive(false);
}

void GiftMenuController::OnDepositRootClick() {
    ShowDepositForm();
    // The popup must be up before the load starts: a load that fails at once raises LoadingEvent
    // inside StartLoading, and a popup shown after that would stay.
    ShowLoading();
    if (DepositWindow) DepositWindow->StartLoading();
}

// The result is ignored because the popup has to go after a failed load as well.
void GiftMenuController::DepositWindow_LoadingEvent(bool) { HideLoading(); }

void GiftMenuController::OnDepositPreprocessCompleted() { GetGameObject().SetActive(false); }

void GiftMenuController::OnGiftReceived(bool regCase) {
    // In the registration case the panel stays open and loses only its tab buttons; otherwise
    // receiving the gift closes it.
    if (regCase) {
        if (ButtonsRoot) ButtonsRoot->SetActive(false);
    } else {
        GetGameObject().SetActive(false);
    }
}

void GiftMenuController::OnUserInit() {
    // A gift that is not a finite number counts as 0 here too. The buttons are only ever hidden at
    // this point; Show decides when they appear.
    if (RegistrationGift() == 0 && ButtonsRoot) ButtonsRoot->SetActive(false);
    if (RegistrationGiftWindow) RegistrationGiftWindow->ForgetVerification();
}

void GiftMenuController::OnLogout() {
    if (RegistrationGiftWindow) RegistrationGiftWindow->ForgetVerification();
}

void GiftMenuController::Hide() {
    // Closing may interrupt a load whose end would have lowered the popup, so it is lowered here.
    HideLoading();
    GetGameObject().SetActive(false);
    if (GiftWindow) GiftWindow->Hide();
}
