/*
 * Switches the crates window's tabs and keeps the crate name in step with the carousel. OnShown
 * picks the tab and subscribes to selection changes, and Close drops that subscription.
 */
#include "client/ravenshot/menu/CratesWindow.h"

#include "client/ravenshot/menu/widgets/Crate.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CratesWindow::Awake() {
    for (int i = 0; i < TabCount; ++i) {
        const auto tab = static_cast<CratesTab>(i);
        if (TabButtons[i]) TabButtons[i]->onClick.AddListener(*this, [this, tab] { ShowTab(tab); });
    }
}

void CratesWindow::OnShown(std::any args) {
    const auto* tab = std::any_cast<CratesTab>(&args);
    // Without a CratesTab argument the window opens on Crates, not on the tab shown last.
    ShowTab(tab ? *tab : CratesTab::Crates);
    if (Carousel) {
        engine::Ref<CratesWindow> self(this);
        _selection = Carousel->OnSelectedItemChanged.Add([self] {
            if (self) self->OnSelectionChanged();
        });
        // Called once by hand, since the name would otherwise wait for the first change of
        // selection.
        OnSelectionChanged();
    }
    WindowShown.Raise(*this);
}

void CratesWindow::Close() {
    _selection = {};
    BaseWindow::Close();
}

void CratesWindow::ShowTab(CratesTab tab) {
    _shown = tab;
    for (int i = 0; i < TabCount; ++i) {
        const bool selected = i == static_cast<int>(tab);
        if (ItemContainers[i]) ItemContainers[i]->SetActive(selected);
        if (TabImages[i]) TabImages[i]->SetSprite(TabSprites[selected ? 0 : 1]);
        if (TabTexts[i]) TabTexts[i]->SetColor(TabTextColors[selected ? 0 : 1]);
    }
}

void CratesWindow::OnSelectionChanged() {
    engine::GameObject* selected = Carousel ? Carousel->SelectedElement() : nullptr;
    const Crate* crate = selected ? selected->GetComponent<Crate>() : nullptr;
    // With nothing selected, or an element that has no Crate, the previous name stays.
    if (crate && CrateName) CrateName->SetText(crate->Name);
}
