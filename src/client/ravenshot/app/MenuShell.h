#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Device;
}

// What the rifle core asks of the rifle menu: refresh the player display, change windows, open
// message boxes. The menu fills these in when its scene starts; until then (a game started from
// the platform never loads the menu) each call does nothing.
struct MenuShell {
    enum class WindowType : std::int32_t {
        Modes = 0,
        Levels = 1,
        WeaponList = 2,
        Lobby = 3,
        ItemRecieved = 4,
        None = 5
    };
    enum class WindowShowMode : std::int32_t { HidePrevious = 0, OnTopOfPrevious = 1, ReplacePrevious = 2 };
    enum class MessageBoxFormat : std::int32_t { Ok = 0, YesNo = 1, YesNoCancel = 2 };
    // The boxes this core opens.
    enum class MessageBoxType : std::int32_t { TournamentEnd = 3, PurchaseConfirmation = 6 };

    std::function<void()> onPlayerUpdated;
    std::function<void(WindowType, WindowShowMode, std::any)> showWindow;
    std::function<WindowType()> currentWindow;
    std::function<void(MessageBoxType, std::any)> showMessageBox;
    std::function<void(const std::string& header, const std::string& message, MessageBoxFormat format, bool closeable,
                       std::function<void()> onPositive, std::function<void()> onNegative)>
        showInfoMessage;

    static MenuShell& Of(engine::Device& device);
    static MenuShell& Current();

    static void OnPlayerUpdated();
    static void ShowWindow(WindowType type, WindowShowMode mode, std::any args);
    static WindowType CurrentWindow();
};
