/*
 * Passes each call on to the hook that the current device's own MenuShell holds; with no hook set,
 * the window query answers None and the other calls return without effect.
 */
#include "client/ravenshot/app/MenuShell.h"

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

MenuShell& MenuShell::Of(engine::Device& device) { return engine::DeviceLocal<MenuShell>::Get(device); }
MenuShell& MenuShell::Current() { return Of(engine::Device::Current()); }

void MenuShell::OnPlayerUpdated() {
    if (const auto& hook = Current().onPlayerUpdated) hook();
}

void MenuShell::ShowWindow(WindowType type, WindowShowMode mode, std::any args) {
    if (const auto& hook = Current().showWindow) hook(type, mode, std::move(args));
}

MenuShell::WindowType MenuShell::CurrentWindow() {
    const auto& hook = Current().currentWindow;
    return hook ? hook() : WindowType::None;
}
