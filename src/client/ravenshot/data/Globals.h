/*
 * Gathers compile-time constants in a struct that serves as a named scope: the members are static
 * constexpr, so no object is needed. The nested RoomKeys holds the strings on which both clients
 * of a match must agree, since one writes a value under a key and the other looks it up by the
 * same text.
 */
#pragma once

#include <string_view>

namespace Misc {

// The rifle game's constants: stored-preference keys, room property keys, aim-type titles,
// bull's-eye values, animation times and economy numbers.
struct Globals {
    // The text of a key is part of the stored data: after a change, values saved under the old
    // text are no longer found.
    static constexpr std::string_view IsPlayerReady = "IsPlayerReady";
    static constexpr std::string_view FinishedTournamentRewardReceived = "FinishedTournamentRewardReceived";
    static constexpr std::string_view FinishedGlobalRatingRewardReceived = "FinishedGlobalRatingRewardReceived";
    static constexpr std::string_view FinishedCountryRatingRewardReceived = "FinishedCountryRatingRewardReceived";
    static constexpr std::string_view RegInTournamentKey = "tournamentRegComplete";
    static constexpr std::string_view AchievementKey = "achievement_";
    static constexpr std::string_view FBRewardKey = "FbRewardPayed";
    static constexpr std::string_view CareerLevelProgressString = "career_lvl_";
    static constexpr std::string_view MuzzleModeName = "Iron sight";
    static constexpr std::string_view OpticalMediumModeName = "Marksman rifles";
    static constexpr std::string_view OpticalFarModeName = "Ravenshot rifles";
    static constexpr std::string_view FortuneCrateName = "Fortune Crate";
    static constexpr float Bullseye = 10.0f;
    // The second value is the higher one, 12 against 10.
    static constexpr float SecondBullsEye = 12.0f;
    static constexpr float MusketAimOffsetY = -0.071f;
    static constexpr float AfterShotAnimationsTime = 3.0f;
    static constexpr float WindowCloseAnimationTime = 0.25f;
    // Equal to the closing time but separate, so either can be changed alone.
    static constexpr float WindowOpenAnimationTime = 0.25f;
    static constexpr float MessageBoxAnimationTime = 0.5f;
    static constexpr int SuperCurrencyPerCent = 1;
    // Together with the constant above, one cent stands for 1 unit of super currency and so for
    // 1000 of currency. Both are ints, so converting back by division drops the rest: 1500 / 1000
    // gives 1.
    static constexpr int CurrencyPerSuperCurrency = 1000;
    static constexpr int PlayerStartEnergy = 3;
    // A count, not a last index: levels numbered from 0 would end at 59.
    static constexpr int CareerLevelsCount = 60;

    // Property keys of the match state: the master client writes them, the other reads them.
    struct RoomKeys {
        // Casing differs between these keys, as in "CurrentRound" and "activePlayer", so use the
        // constants and do not retype the text.
        static constexpr std::string_view CurrentRound = "CurrentRound";
        static constexpr std::string_view PlayerIds = "playerIds";
        static constexpr std::string_view ActivePlayer = "activePlayer";
        static constexpr std::string_view FirstPlayerScores = "scores_first";
        static constexpr std::string_view SecondPlayerScores = "scores_second";
        static constexpr std::string_view IsDecisiveShot = "decisiveShot";
        static constexpr std::string_view DecisiveScores = "decisiveScores";
        static constexpr std::string_view PlayerReadyToProceed = "ready_to_proceed";
    };
};

}  // namespace Misc
