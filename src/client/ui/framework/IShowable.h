#pragma once

#include <memory>

class IShowableManager;
class ShowConfig;

// Something a manager shows and hides: a window or a subwindow.
class IShowable {
public:
    virtual void Initiate(IShowableManager& manager) = 0;
    virtual void Show(std::shared_ptr<ShowConfig> config) = 0;
    virtual void Hide() = 0;
    virtual void OnBackPressed() = 0;

protected:
    ~IShowable() = default;
};
