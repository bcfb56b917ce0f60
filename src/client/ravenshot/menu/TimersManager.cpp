/*
 * Turns stored or reported end moments into short countdown texts. The text methods are static and
 * do not need the registered instance, which Awake sets and OnDestroy clears. Each takes the
 * seconds left from MenuClock and hands them to one of two formatters.
 */
#include "client/ravenshot/menu/TimersManager.h"

#include <stdexcept>

#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "engine/DeviceLocal.h"
#include "engine/Ref.h"

namespace {

struct Shared {
    engine::Ref<TimersManager> instance;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

}  // namespace

TimersManager* TimersManager::Instance() { return State().instance.Get(); }
void TimersManager::Awake() { State().instance = this; }
void TimersManager::OnDestroy() {
    // A newer instance may have registered since; destroying the old one must not clear it.
    if (State().instance.Get() == this) State().instance.Reset();
}

// Minutes are rounded down: 95400 seconds give "26h 30m" and 59 give "0m".
std::string TimersManager::HoursMinutes(std::int64_t seconds, const char* whenNone) {
    if (seconds <= 0) return whenNone;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    std::string text;
    if (hours > 0) text += std::to_string(hours) + "h ";
    return text + std::to_string(minutes) + "m";
}

// Zero parts are left out, even in the middle: 86700 seconds give "1d 5m".
std::string TimersManager::DaysHoursMinutes(std::int64_t seconds) {
    if (seconds <= 0) return "0d 0h 0m";
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = seconds % 86400 / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    if (hours > 0) text += std::to_string(hours) + "h ";
    return text + std::to_string(minutes) + "m";
}

// The key has the same text as the one in RewardCenterMessageBox; both must change together.
std::string TimersManager::GetTimeLeftForFreeMoneyString() {
    return HoursMinutes(MenuClock::SecondsUntilStored(MoneyDateKey));
}

std::string TimersManager::GetTimeLeftForQuestString() {
    const Quest* quest = DailyQuestsManager::CurrentQuest();
    if (!quest) return "0h 0m";
    // Despite its name, TimeLeft is used as an end moment in Unix seconds.
    return HoursMinutes(quest->TimeLeft - MenuClock::NowUnixSeconds(), "0h 0m");
}

std::string TimersManager::GetTimeLeftForTournamentString() {
    const RatingTable& table = DataHolder::Tournament();
    // Without this check a missing table would read "0d 0h 0m", like a tournament that has ended.
    if (table.DateEnd == 0) throw std::runtime_error("no tournament table yet");
    return DaysHoursMinutes(table.DateEnd - MenuClock::NowUnixSeconds());
}

std::string TimersManager::GetTimeLeftForWheelString() {
    return HoursMinutes(MenuClock::SecondsUntilStored(SpinDateKey));
}
