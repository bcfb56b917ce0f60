/*
 * Carries a numeric service error through C++ exception handling, with a static helper that turns
 * the number into a name.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <string>

// A score-service reply whose "error" is not 0.
class ResponseException : public std::exception {
public:
    // The fixed underlying type lets any 32-bit number be cast to ErrorCode, including ones not
    // listed such as 41, so code that switches on it must expect values without an enumerator.
    enum class ErrorCode : std::int32_t {
        InvalidSessionId = 21,
        EmptyMobileOrFacebookId = 22,
        TournamentNotCreatedOrCalculated = 23,
        EmptyWeaponId = 24,
        NoQuestForCurrentData = 25,
        UnknownCurrencyType = 26,
        NoneOrTooManyBanners = 27,
        NameIsEmpty = 28,
        PlayerIsNotInTableYet = 29,
        CountryNotChosen = 30,
        NoActiveTournament = 31,
        AlreadyInTournament = 32,
        NoFinishedTournaments = 33,
        UpdateBalanceError = 34,
        QuestAlreadyComplete = 35,
        NoUserWithSuchFacebookID = 36,
        NoUserWithSuchMobileID = 37,
        NoSuchWeaponOrUser = 38,
        MaximumWeaponLevel = 39,
        WrongCurrencyType = 40,
        PlayerWasNotInTournamentOrRating = 42,
        RewardForRatingAlreadyRecieved = 43,
        NotFound = 404,
        InternalServerError = 500,
    };

    explicit ResponseException(ErrorCode error) : _error(error) {}
    ErrorCode Error() const { return _error; }
    // The text is the same literal for every code; a handler that needs the cause takes Error()
    // and passes it to NameOf.
    const char* what() const noexcept override { return "score service error"; }

    // The code's name, or its number when it has none.
    static std::string NameOf(ErrorCode code);

private:
    ErrorCode _error;
};
