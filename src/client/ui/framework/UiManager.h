#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "client/core/SceneType.h"
#include "client/ui/framework/IShowableManager.h"
#include "client/ui/framework/ShowConfig.h"
#include "client/ui/framework/UiEventArgs.h"
#include "client/ui/framework/UiWindow.h"
#include "client/ui/framework/WindowViewConfig.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

// The menu scene's window manager. It registers every window below it by concrete type, keeps one
// current window, lays transient windows (the loading popup) over it, owns the shared back button
// and the back key, and turns scene requests from windows into SceneLoadRequest.
//
//   Show<T>(config): OnTop shows T over the current window. Replace (or no config) closes the
//   on-top windows, hides the current window and shows T once that one has reported Hidden (at
//   once when it is not active). ReplaceAndOnTop replaces and also shows T at once, over the
//   window that is still hiding.
//
// Failures (a type that is not registered, back with no window) are logged, never thrown.
class UiManager : public engine::Behaviour, public IShowableManager {
public:
    engine::Event<SceneType> SceneLoadRequest;

    // Scene data: the shared back button (an object with a ui::Button).
    engine::Ref<engine::GameObject> _backButton;

    using IShowableManager::Hide;
    using IShowableManager::Show;

    // Once per menu-scene load: registers the windows, wires the back button and points the web
    // operations' loading popup at this manager.
    void Initiate() override;
    void ShowByType(const std::type_info& type, std::shared_ptr<ShowConfig> config) override;
    void HideByType(const std::type_info& type) override;
    // Back on the current window; nothing while the loading popup is up.
    void OnBackPressed() override;

    UiWindow* CurrentItem() const { return _currentItem.Get(); }
    UiWindow* PreviousItem() const { return _previousItem.Get(); }
    // The registered window of that type, null when none.
    UiWindow* FindWindow(const std::type_info& type) const;
    template <class T>
    T* FindWindow() const {
        return dynamic_cast<T*>(FindWindow(typeid(T)));
    }

protected:
    // The back key, once the session exists and while no window animates.
    void Update() override;

private:
    UiWindow& WindowOf(const std::type_info& type) const;
    void AddOnTop(UiWindow& window);
    void ConfigurateCommonViews(const WindowViewConfig* config);
    void OnItemShown(const UiEventArgs& args);
    void OnItemHidden(const UiEventArgs& args);
    void OnItemCustom(const UiEventArgs& args);

    std::map<std::type_index, engine::Ref<UiWindow>> _windows;
    std::vector<engine::Ref<UiWindow>> _onTopsubwindows;
    engine::Ref<UiWindow> _previousItem;
    engine::Ref<UiWindow> _currentItem;
    std::shared_ptr<ShowConfig> _currentShowConfig;
    std::vector<engine::Subscription> _subscriptions;
    engine::ListenerId _backButtonListener = 0;
};
