/*
 * Runs a menu window's show and leave sequences. Hide and Close share Leave, which starts the
 * transition, waits for it, then deactivates the window and raises the matching event.
 */
#include "client/ravenshot/menu/BaseWindow.h"

#include "client/ravenshot/menu/MenuManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

void BaseWindow::Show(std::any args) {
    GetGameObject().SetActive(true);
    MenuManager::PlayTransition(*this, false);
    OnShown(std::move(args));
}

void BaseWindow::OnShown(std::any) { WindowShown.Raise(*this); }

bool BaseWindow::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

void BaseWindow::Hide() { Leave(false); }

void BaseWindow::Close() {
    // Closeable is tested first, so a window that may not close keeps its submenu too.
    if (!Closeable || !CloseSubmenuIfHasAny()) return;
    Leave(true);
}

void BaseWindow::Leave(bool closing) {
    if (Manager) Manager->DisableCrossScreenPanelAnimated();
    MenuManager::PlayTransition(*this, true);
    engine::Ref<BaseWindow> self(this);
    // This tween moves nothing; it only serves as a timer for the close time.
    engine::tween::Value(0.0f, 1.0f, GetCloseTransitionTime(), [](float) {}).OnComplete([self, closing] {
        if (!self) return;
        self->GetGameObject().SetActive(false);
        if (closing) {
            self->WindowClosed.Raise(*self);
        } else {
            self->WindowHidden.Raise(*self);
        }
    });
}
