#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"

// The four countdown texts of the modes window: free money, daily quest, tournament, wheel.
// Hours are total hours, so a wait of more than a day is not shown as the hours of its last day.
class TimersManager : public engine::Behaviour {
public:
    static constexpr const char* MoneyDateKey = "moneyDateTicks";
    static constexpr const char* SpinDateKey = "spinDateTicks";

    static TimersManager* Instance();

    static std::string GetTimeLeftForFreeMoneyString();
    static std::string GetTimeLeftForQuestString();
    // Throws std::runtime_error when there is no tournament table yet.
    static std::string GetTimeLeftForTournamentString();
    static std::string GetTimeLeftForWheelString();

    // "ready" for no time left, else "<hours>h " when there are whole hours, then "<minutes>m".
    static std::string HoursMinutes(std::int64_t seconds, const char* whenNone = "ready");
    // "0d 0h 0m" for no time left, else days, hours and minutes, each only when above zero but
    // the minutes always.
    static std::string DaysHoursMinutes(std::int64_t seconds);

protected:
    void Awake() override;
    void OnDestroy() override;
};
