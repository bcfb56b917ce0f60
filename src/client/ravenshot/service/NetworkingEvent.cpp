/*
 * Gives the bus events their names for the log.
 */
#include "client/ravenshot/service/NetworkingEvent.h"

#include <array>

std::string_view ToString(NetworkingEvent event) {
    // The value of an event is its index here, so the order must follow the enum. Too many names
    // do not compile, but a missing one leaves an empty text at the end, so the count and the list
    // change together.
    static constexpr std::array<std::string_view, NetworkingEventCount> names{
        "Initiate",
        "VersionVerified",
        "Registrated",
        "Authenticated",
        "AuthenticationFailed",
        "PlayerInfoReceived",
        "QuestRequestCompleted",
        "CurrentTournamentRequestCompleted",
        "FinishedTournamentRequestCompleted",
        "FinishedGlobalRatingRequestCompleted",
        "FinishedCountryRatingRequestCompleted",
        "GlobalRatingRequestCompleted",
        "CountryRatingRequestCompleted",
        "ConnectedToGameServices",
        "OnCountryChanged",
        "OnMatchFinished",
        "OnMatchStarted",
        "WeaponReceived",
        "QuestComplete",
        "UpdateData",
        "Disconnect",
        "ItemBought",
        "CrateOpened",
        "FBLogin",
        "FBLogout",
        "AchievementUnlocked",
        "Mock",
        "InMainMenu",
    };
    // A negative value turns into a huge index, so -1 gives "Unknown" just as 28 does.
    const auto index = static_cast<std::size_t>(event);
    return index < names.size() ? names[index] : std::string_view("Unknown");
}
