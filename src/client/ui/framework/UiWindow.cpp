/*
 * Plays two roles: towards its manager a window is an item, towards its subwindows it is the
 * manager. Initiate(manager) sets up the item side, then Initiate() registers the subwindows by
 * concrete type and gives each this window as manager. Their custom events come back through
 * OnItemCustom and leave again through the window's own Custom event.
 */
#include "client/ui/framework/UiWindow.h"

#include <stdexcept>

#include "client/ui/framework/UiTypeName.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

void UiWindow::Initiate(IShowableManager& manager) {
    AnimatableUIElement::Initiate(manager);
    Initiate();
}

void UiWindow::Initiate() {
    _subwindows.clear();
    _subscriptions.clear();
    for (UiItemBase* item : GetComponentsInChildren<UiItemBase>(true)) {
        // The search can return the window itself, which must not become its own subwindow.
        if (item == this || item->IsPendingDestroy()) continue;
        std::type_index key(typeid(*item));
        if (_subwindows.contains(key)) {
            GetDevice().Log().Error(ToString() + " :: Found duplicate object: " + item->Name() +
                                    ". Destroying the duplicate.");
            GetDevice().Destroy(item);
            continue;
        }
        _subscriptions.push_back(item->Custom.Add([this](const UiEventArgs& args) { OnItemCustom(args); }));
        _subwindows.emplace(key, item);
        item->Initiate(*this);
    }
}

void UiWindow::Hide() {
    AnimatableUIElement::Hide();
    // Both hides run side by side; if the window goes inactive first, the subwindow's OnDisable
    // finishes its hide.
    if (UiItemBase* current = _current.Get()) {
        current->Hide();
        _current.Reset();
    }
}

void UiWindow::ShowByType(const std::type_info& type, std::shared_ptr<ShowConfig> config) {
    try {
        if (UiItemBase* current = _current.Get()) current->Hide();
        UiItemBase& item = ItemOf(type);
        _current = &item;
        item.Show(std::move(config));
    } catch (const std::exception&) {
        GetDevice().Log().Error("Menu window :: Unable to show " + UiTypeName(type));
    }
}

void UiWindow::HideByType(const std::type_info& type) {
    try {
        ItemOf(type).Hide();
    } catch (const std::exception& failure) {
        GetDevice().Log().Error(UiHideFailureText(type, failure));
    }
}

void UiWindow::OnItemCustom(const UiEventArgs& args) { InvokeCustomEvent(args); }

UiItemBase& UiWindow::ItemOf(const std::type_info& type) const {
    auto found = _subwindows.find(std::type_index(type));
    // An entry whose item has been destroyed counts as missing, so the reference returned below is
    // to a live item.
    if (found == _subwindows.end() || !found->second) {
        throw std::out_of_range(UiTypeName(type) + " is not a subwindow of " + Name());
    }
    return *found->second;
}
