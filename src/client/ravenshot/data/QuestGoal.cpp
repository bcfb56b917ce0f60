/*
 * Counts progress toward the quest's goal and reports when it is reached. The constructor builds a
 * code from the goal's settings and resets the stored progress when that code differs from the
 * stored one; Proceed then adds matching events, and IsComplete compares the total with the goal.
 * Progress and flags sit under fixed preference keys, so goals on one device share them, and
 * building a different goal wipes the progress of the earlier one.
 */
#include "client/ravenshot/data/QuestGoal.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Prefs.h"

namespace {

constexpr const char* ValueKey = "questValue";
constexpr const char* CodeKey = "questCode";
constexpr const char* SetCompleteKey = "_questSetComplete";
constexpr const char* RewardClaimedKey = "_questRewardClaimed";

// Marks a report under way. It is kept in memory and not in the preferences, so a restart forgets
// it and the report can go out again.
struct Pending {
    bool completionReport = false;
};

// Gives the shortest text that reads back as the same float, without regard to locale: 10 becomes
// "10" and 2.5 becomes "2.5". Codes built from it stay the same between runs.
std::string ShortestText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

engine::Prefs& Prefs() { return engine::Device::Current().Prefs(); }

}  // namespace

// Accepts 3, 3.0 and "3" alike, and throws for 2.5, "3x" or an empty text.
std::int64_t QuestGoal::ReadInteger(const QuestValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) {
        // The bound lies below the largest 64-bit integer, about 9.22e18, so the cast can't
        // overflow.
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9e18) return static_cast<std::int64_t>(*d);
        throw std::invalid_argument("not an integer: " + std::to_string(*d));
    }
    const std::string& text = std::get<std::string>(value);
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The end check refuses text with anything after the number, which from_chars alone would
    // accept.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not an integer: " + text);
    }
    return result;
}

float QuestGoal::ReadFloat(const QuestValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<float>(*i);
    if (const auto* d = std::get_if<double>(&value)) return static_cast<float>(*d);
    const std::string& text = std::get<std::string>(value);
    float result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("not a number: " + text);
    }
    return result;
}

QuestGoal::QuestGoal(QuestEvent questEvent, float desiredValue, std::optional<QuestConditions> specialConditions)
    : Event(questEvent), DesiredValue(desiredValue) {
    // The code starts with the event number and the goal: Hit with 10 and no conditions gives
    // "010noextra".
    _code = std::to_string(static_cast<int>(questEvent)) + ShortestText(desiredValue);
    if (specialConditions && !specialConditions->empty()) {
        SpecialConditions = std::move(*specialConditions);
        if (const auto it = SpecialConditions.find("minValue"); it != SpecialConditions.end()) {
            _min = ReadFloat(it->second);
            // Taken out of the map because Proceed demands that each remaining condition appears
            // in the event; "cumulative" is removed for the same reason.
            SpecialConditions.erase(it);
            _code += ShortestText(_min);
        }
        if (const auto it = SpecialConditions.find("cumulative"); it != SpecialConditions.end()) {
            _cumulative = ReadInteger(it->second) == 1;
            SpecialConditions.erase(it);
            _code += _cumulative ? "1" : "0";
        }
        // Keys in sorted order, so the same keys always give the same code.
        for (const auto& [key, value] : SpecialConditions) {
            // A key adds its first two letters and its length, so "weapon" adds "we6".
            _code += key.substr(0, 2) + std::to_string(key.size());
        }
    } else {
        _code += "noextra";
        SpecialConditions.clear();
        _min = 0;
        _cumulative = false;
    }
    auto& prefs = Prefs();
    // The default "-1" can't match a code, which starts with an event number, so a device without
    // a stored quest takes the reset as well.
    if (prefs.GetString(CodeKey, "-1") != _code) {
        prefs.SetString(CodeKey, _code);
        prefs.SetFloat(ValueKey, 0);
        prefs.SetInt(SetCompleteKey, 0);
        prefs.SetInt(RewardClaimedKey, 0);
        engine::DeviceLocal<Pending>::Get().completionReport = false;
    }
}

// Although const, this can send the report. The pending flag is set before Dispatch, so a call
// made during the dispatch doesn't send a second one.
bool QuestGoal::IsComplete() const {
    const bool reached = CurrentValue() >= DesiredValue;
    auto& pending = engine::DeviceLocal<Pending>::Get();
    if (reached && !AlreadySetComplete() && !pending.completionReport) {
        pending.completionReport = true;
        NetworkingObserver::Dispatch(NetworkingEvent::QuestComplete, RequestType::SetQuestComplete, {});
    }
    return reached;
}

// A cumulative goal adds the value itself; otherwise an event that reaches _min counts as 1. With
// _min 50, a value of 80 adds 1 and 40 adds nothing. Crossing the goal reports nothing here; the
// next IsComplete does.
void QuestGoal::Proceed(double value, const QuestConditions& eventConditions) {
    for (const auto& [key, wanted] : SpecialConditions) {
        const auto it = eventConditions.find(key);
        if (it == eventConditions.end() || ReadInteger(it->second) != ReadInteger(wanted)) return;
    }
    double add = value;
    if (!_cumulative) {
        if (value < _min) return;
        add = 1;
    }
    SetCurrentValue(static_cast<float>(CurrentValue() + add));
}

float QuestGoal::CurrentValue() { return Prefs().GetFloat(ValueKey, 0); }
void QuestGoal::SetCurrentValue(float value) { Prefs().SetFloat(ValueKey, value); }
bool QuestGoal::AlreadySetComplete() { return Prefs().GetInt(SetCompleteKey) == 1; }
void QuestGoal::SetAlreadySetComplete(bool value) { Prefs().SetInt(SetCompleteKey, value ? 1 : 0); }
bool QuestGoal::RewardClaimed() { return Prefs().GetInt(RewardClaimedKey) == 1; }
void QuestGoal::SetRewardClaimed(bool value) { Prefs().SetInt(RewardClaimedKey, value ? 1 : 0); }
void QuestGoal::CompletionReportEnded() { engine::DeviceLocal<Pending>::Get().completionReport = false; }
