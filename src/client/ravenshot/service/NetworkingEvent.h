#pragma once

#include <any>
#include <cstdint>
#include <string_view>

// Events of the service bus.
enum class NetworkingEvent : std::int32_t {
    Initiate = 0,
    VersionVerified = 1,
    Registrated = 2,
    Authenticated = 3,
    AuthenticationFailed = 4,
    PlayerInfoReceived = 5,
    QuestRequestCompleted = 6,
    CurrentTournamentRequestCompleted = 7,
    FinishedTournamentRequestCompleted = 8,
    FinishedGlobalRatingRequestCompleted = 9,
    FinishedCountryRatingRequestCompleted = 10,
    GlobalRatingRequestCompleted = 11,
    CountryRatingRequestCompleted = 12,
    ConnectedToGameServices = 13,
    OnCountryChanged = 14,
    OnMatchFinished = 15,
    OnMatchStarted = 16,
    WeaponReceived = 17,
    QuestComplete = 18,
    UpdateData = 19,
    Disconnect = 20,
    ItemBought = 21,
    CrateOpened = 22,
    FBLogin = 23,
    FBLogout = 24,
    AchievementUnlocked = 25,
    Mock = 26,
    InMainMenu = 27,
};

inline constexpr int NetworkingEventCount = 28;

std::string_view ToString(NetworkingEvent event);

// The score-service request kinds; the numbers are the wire's.
enum class RequestType : std::int32_t {
    GetVersion = 0,
    RegistrationOrAuth = 1,
    AddID = 2,
    RemoveFB = 3,
    ChangeCountry = 4,
    ChangeName = 5,
    UpdateBalance = 6,
    AddWeapon = 7,
    AddExp = 8,
    SetQuestComplete = 9,
    GetPlayerInfo = 10,
    GetQuest = 11,
    GetRatingGlobal = 12,
    GetRatingCountry = 13,
    GetCurrentTournament = 14,
    GetFinishedTournament = 15,
    RegInTournament = 16,
    GetCrossPromo = 17,
    GetPlayerExpByFacebookID = 18,
    GetFinishedGlobalRating = 19,
    GetFinishedCountryRating = 20,
    ResetExp = 21,
    None = 22,
};

// The argument that goes with a request: an int, a text, a bool, or a vector of std::any for
// the kinds that take several values (see RequestManager).
using NetArg = std::any;
