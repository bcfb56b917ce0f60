#pragma once

#include <cstdint>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

enum class ModeType : std::int32_t { Multiplayer = 0, Practice = 1, Tutorial = 2, Endless = 3 };

class ScoreItem;
class ScoreController;

// The rules of a match: rounds, the move clock, each round's distance and target pose, the round
// and turn advance after every move and how a finished match is announced.
class BaseMode {
public:
    BaseMode(ModeType type, bool singlePlayer, bool turnBased = true, bool singleplayerTask = false)
        : Type(type), IsSinglePlayer(singlePlayer), IsTurnBased(turnBased), IsSingleplayerTask(singleplayerTask) {}
    virtual ~BaseMode() = default;

    ModeType Type;
    bool IsSinglePlayer;
    bool IsTurnBased;
    bool IsSingleplayerTask;
    // The aim type of the current match level; the application manager sets it with the level.
    AimType UsedAimType = AimType::IronSight;

    ModeType GetModeType() const { return Type; }

    virtual bool HasTime() const = 0;
    virtual float GetRoundTime() const = 0;
    // Called once after every move: advances the round and the turn; true when the match is over.
    virtual bool CheckTaskFinishedOrGoToNextRound() = 0;
    // [0] the local player's cells, [1] the other player's.
    virtual void OnGameFinished(const std::vector<std::vector<ScoreItem*>>& scores) = 0;
    virtual void OnGameFinished(float totalScore) = 0;
    virtual int GetRounds() const;
    // Past the last entry the last one holds (the decisive rounds play at index Rounds).
    virtual float GetDistanceForRound(int round) const;
    virtual AimType GetAimType() const { return UsedAimType; }
    virtual engine::Vec2 GetTargetPositionForRound(int round) const;
    virtual engine::Vec3 GetTargetRotationEulerForRound(int round) const;
    virtual engine::Vec3 GetTargetScaleForRound(int round) const;
};

class MultiplayerMode : public BaseMode {
public:
    MultiplayerMode() : BaseMode(ModeType::Multiplayer, false) {}
    bool HasTime() const override { return true; }
    float GetRoundTime() const override;
    bool CheckTaskFinishedOrGoToNextRound() override;
    void OnGameFinished(const std::vector<std::vector<ScoreItem*>>& scores) override;
    void OnGameFinished(float totalScore) override;
    static bool CheckLocalPlayerWon(const std::vector<ScoreItem*>& local, const std::vector<ScoreItem*>& other);
};

class PracticeMode : public BaseMode {
public:
    PracticeMode() : BaseMode(ModeType::Practice, true) {}
    bool HasTime() const override { return false; }
    float GetRoundTime() const override;
    bool CheckTaskFinishedOrGoToNextRound() override;
    void OnGameFinished(const std::vector<std::vector<ScoreItem*>>& scores) override;
    void OnGameFinished(float totalScore) override;
};

class Tutorial : public BaseMode {
public:
    Tutorial() : BaseMode(ModeType::Tutorial, true, true, true) {}
    bool StartBotGamesAfterTutorial = false;
    // Set by the score controller when it initialises for a tutorial.
    ScoreController* Scores = nullptr;

    bool HasTime() const override;
    float GetRoundTime() const override;
    bool CheckTaskFinishedOrGoToNextRound() override;
    void OnGameFinished(const std::vector<std::vector<ScoreItem*>>& scores) override;
    void OnGameFinished(float totalScore) override;
    int GetRounds() const override;
};

// Never created: its constructor fails.
class CareerMode : public Tutorial {
public:
    CareerMode();
};

class EndlessMode : public BaseMode {
public:
    EndlessMode() : BaseMode(ModeType::Endless, true, false, true) {}
    bool HasTime() const override;
    float GetRoundTime() const override;
    bool CheckTaskFinishedOrGoToNextRound() override;
    void OnGameFinished(const std::vector<std::vector<ScoreItem*>>& scores) override;
    void OnGameFinished(float totalScore) override;
    int GetRounds() const override;
};
