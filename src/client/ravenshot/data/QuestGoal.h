#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

// A condition value as the service or the game gives it: a text or a number.
using QuestValue = std::variant<std::string, std::int64_t, double>;
using QuestConditions = std::map<std::string, QuestValue>;

// The goal of the daily quest. Its progress and two flags live in the device's preferences
// ("questValue", "_questSetComplete", "_questRewardClaimed") under the goal's code
// ("questCode"), so they survive restarts and reset when the service sends another quest.
class QuestGoal {
public:
    enum class QuestEvent : std::int32_t { Hit = 0, MatchPlayed = 1, Win = 2 };

    // Throws std::invalid_argument when "minValue" is not a number or "cumulative" not an integer.
    QuestGoal(QuestEvent questEvent, float desiredValue, std::optional<QuestConditions> specialConditions);

    QuestEvent Event;
    float DesiredValue;
    QuestConditions SpecialConditions;

    const std::string& Code() const { return _code; }
    bool Cumulative() const { return _cumulative; }
    float Min() const { return _min; }

    // Whether the progress reached the goal. The first time it does, the completion is reported
    // to the service once; no further report goes out while that one is pending.
    bool IsComplete() const;
    // Throws std::invalid_argument when a compared value is not an integer.
    void Proceed(double value, const QuestConditions& eventConditions);

    static float CurrentValue();
    static void SetCurrentValue(float value);
    static bool AlreadySetComplete();
    static void SetAlreadySetComplete(bool value);
    static bool RewardClaimed();
    static void SetRewardClaimed(bool value);
    // The completion report ended, however: a later read may report again when still needed.
    static void CompletionReportEnded();

    // Reads a condition value as an integer, or as a float.
    static std::int64_t ReadInteger(const QuestValue& value);
    static float ReadFloat(const QuestValue& value);

private:
    bool _cumulative = false;
    float _min = 0;
    std::string _code;
};
