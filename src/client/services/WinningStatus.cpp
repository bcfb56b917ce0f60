/*
 * Gives each named WinningStatus its text through a switch.
 */
#include "client/services/WinningStatus.h"

std::string ToString(WinningStatus status) {
    switch (status) {
        case WinningStatus::None:
            return "None";
        case WinningStatus::Lose:
            return "Lose";
        case WinningStatus::Win:
            return "Win";
        case WinningStatus::Tie:
            return "Tie";
        case WinningStatus::Canceled:
            return "Canceled";
    }
    // The enum can hold numbers without a name: 7 passes every case and gives "7".
    return std::to_string(static_cast<std::int32_t>(status));
}
