/*
 * Turns a score service error code into text with one switch over the enumerators of the header.
 * It is static and reads no exception object, so a bare code can be named as well. A code without
 * a case falls out of the switch and comes back as its decimal digits.
 */
#include "client/ravenshot/service/ResponseException.h"

std::string ResponseException::NameOf(ErrorCode code) {
    // Without a default label, compilers that check enum switches can warn when a new enumerator
    // has no case here; adding a default would silence that warning.
    switch (code) {
        case ErrorCode::InvalidSessionId:
            return "InvalidSessionId";
        case ErrorCode::EmptyMobileOrFacebookId:
            return "EmptyMobileOrFacebookId";
        case ErrorCode::TournamentNotCreatedOrCalculated:
            return "TournamentNotCreatedOrCalculated";
        case ErrorCode::EmptyWeaponId:
            return "EmptyWeaponId";
        case ErrorCode::NoQuestForCurrentData:
            return "NoQuestForCurrentData";
        case ErrorCode::UnknownCurrencyType:
            return "UnknownCurrencyType";
        case ErrorCode::NoneOrTooManyBanners:
            return "NoneOrTooManyBanners";
        case ErrorCode::NameIsEmpty:
            return "NameIsEmpty";
        case ErrorCode::PlayerIsNotInTableYet:
            return "PlayerIsNotInTableYet";
        case ErrorCode::CountryNotChosen:
            return "CountryNotChosen";
        case ErrorCode::NoActiveTournament:
            return "NoActiveTournament";
        case ErrorCode::AlreadyInTournament:
            return "AlreadyInTournament";
        case ErrorCode::NoFinishedTournaments:
            return "NoFinishedTournaments";
        case ErrorCode::UpdateBalanceError:
            return "UpdateBalanceError";
        case ErrorCode::QuestAlreadyComplete:
            return "QuestAlreadyComplete";
        case ErrorCode::NoUserWithSuchFacebookID:
            return "NoUserWithSuchFacebookID";
        case ErrorCode::NoUserWithSuchMobileID:
            return "NoUserWithSuchMobileID";
        case ErrorCode::NoSuchWeaponOrUser:
            return "NoSuchWeaponOrUser";
        case ErrorCode::MaximumWeaponLevel:
            return "MaximumWeaponLevel";
        case ErrorCode::WrongCurrencyType:
            return "WrongCurrencyType";
        case ErrorCode::PlayerWasNotInTournamentOrRating:
            return "PlayerWasNotInTournamentOrRating";
        case ErrorCode::RewardForRatingAlreadyRecieved:
            return "RewardForRatingAlreadyRecieved";
        case ErrorCode::NotFound:
            return "NotFound";
        case ErrorCode::InternalServerError:
            return "InternalServerError";
    }
    // Code 41, which lies in a gap of the enum, matches no case and gives "41". The cast is needed
    // because a scoped enum does not convert by itself to the integer std::to_string takes.
    return std::to_string(static_cast<std::int32_t>(code));
}
