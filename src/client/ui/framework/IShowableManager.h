#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

class ShowConfig;

// Shows and hides its items by their concrete type: the window manager its windows, a window its
// subwindows.
//
//   manager.Show<LoadingPopup>(std::make_shared<ShowConfig>(ShowType::OnTop));
//   manager.Hide<LoadingPopup>();
//
// A class that is both an item and a manager (UiWindow) has both Show(config) and Show<T>(config);
// a subclass that overrides Show(config) brings the other back with `using UiWindow::Show;`.
class IShowableManager {
public:
    virtual void Initiate() = 0;
    virtual void OnBackPressed() = 0;

    // A null config counts as Replace.
    template <class T>
    void Show(std::shared_ptr<ShowConfig> config = nullptr) {
        ShowByType(typeid(T), std::move(config));
    }
    template <class T>
    void Hide() {
        HideByType(typeid(T));
    }

    // What Show<T> and Hide<T> do; failures are caught and logged here, never thrown.
    virtual void ShowByType(const std::type_info& type, std::shared_ptr<ShowConfig> config) = 0;
    virtual void HideByType(const std::type_info& type) = 0;

protected:
    ~IShowableManager() = default;
};
