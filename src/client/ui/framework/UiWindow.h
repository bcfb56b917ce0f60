#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "client/ui/framework/AnimatableUIElement.h"
#include "client/ui/framework/IShowableManager.h"
#include "client/ui/framework/WindowViewConfig.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

// A window: an animated item that also manages the items below it (its subwindows), one per
// concrete type, and passes their custom events up to its own manager.
class UiWindow : public AnimatableUIElement, public IShowableManager {
public:
    // Scene data: whether the shared back button shows with this window.
    std::shared_ptr<::WindowViewConfig> windowViewConfig;

    // Show(config) and Hide() show the window itself; Show<T>(config) and Hide<T>() a subwindow.
    using AnimatableUIElement::Hide;
    using AnimatableUIElement::Show;
    using IShowableManager::Hide;
    using IShowableManager::Show;

    // As an item of its manager; then initiates its subwindows.
    void Initiate(IShowableManager& manager) override;
    // As the manager of its subwindows.
    void Initiate() override;
    // Hides the window and its current subwindow.
    void Hide() override;
    void OnBackPressed() override { AnimatableUIElement::OnBackPressed(); }

    // Hides the current subwindow (without waiting for it) and shows the T one.
    void ShowByType(const std::type_info& type, std::shared_ptr<ShowConfig> config) override;
    void HideByType(const std::type_info& type) override;

    // The subwindow shown last through Show<T>, null when none.
    UiItemBase* CurrentSubwindow() const { return _current.Get(); }

protected:
    virtual void OnItemCustom(const UiEventArgs& args);

private:
    UiItemBase& ItemOf(const std::type_info& type) const;

    std::map<std::type_index, engine::Ref<UiItemBase>> _subwindows;
    engine::Ref<UiItemBase> _current;
    std::vector<engine::Subscription> _subscriptions;
};
