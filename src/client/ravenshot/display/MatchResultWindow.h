#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/display/Reward.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Vec3.h"
#include "realtime/Value.h"

class BarFiller;

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The match's result screen: over the level's picture it shows the single-player modes' panel
// and then leaves the match. It also holds the two-player result screen with its experience
// reward, which the match itself does not open (its display shows the two-player result).
class MatchResultWindow : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::GameObject> MultiplayerResults;
    engine::Ref<engine::GameObject> CareerResults;
    engine::Ref<engine::GameObject> PracticeResults;
    engine::Ref<engine::GameObject> TutorialResults;
    // The window's own picture: the level's background.
    engine::Ref<engine::ui::Image> WindowImage;
    engine::Ref<engine::ui::Image> BackgroundImage;
    engine::Ref<engine::ui::Text> LevelName;
    engine::Ref<engine::ui::Text> LocalPlayerName;
    engine::Ref<engine::ui::Image> LocalPlayerAvatar;
    engine::Ref<engine::ui::Image> EnemyPlayerAvatar;
    engine::Ref<engine::ui::Text> EnemyPlayerName;
    engine::Ref<engine::ui::Text> LocalPlayerTotalScore;
    engine::Ref<engine::ui::Text> EnemyPlayerTotalScore;
    // [0] won, [1] lost.
    std::array<engine::Ref<engine::GameObject>, 2> WinBeams;
    std::array<engine::Ref<engine::GameObject>, 2> WinCrowns;
    engine::Ref<BarFiller> ExpSlider;
    engine::Ref<engine::ui::Text> LevelText;
    float RewardMoveTime = 1.0f;
    engine::Ref<engine::GameObject> LocalBox;
    engine::Ref<engine::GameObject> EnemyBox;
    engine::Ref<engine::GameObject> MenuButtonObject;
    engine::Ref<engine::GameObject> NextMatchObject;
    engine::Ref<Reward> RewardTemplate;
    engine::Ref<engine::GameObject> RewardContainer;
    engine::Ref<engine::GameObject> LevelUpContainer;
    engine::Ref<engine::ui::Text> LvlUpPopupLevelText;
    engine::Ref<engine::GameObject> LvlContainer;
    // Wired as the window wakes.
    engine::Ref<engine::ui::Button> BackToMenu;
    engine::Ref<engine::ui::Button> NextMatch;

    void Show(ModeType currentMode, const realtime::Value& args);
    void BackToMenuButton();
    void NextMatchButton();

    // The two-player screen, as the window holds it; args = {won, local cells, other cells}.
    void ShowMultiplayerResultScreen(const realtime::Value& args);
    // The cell at index 5 of a row: its decisive shot.
    static std::optional<float> ExtractDecisiveResult(const realtime::FloatArray& source);
    // One step of the experience bar; the excess over a level carries into the next.
    struct ExpBar {
        float value = 0;
        float maxValue = 1;
        std::int64_t xp = 0;
        bool levelUp = false;
    };
    static void StepExpBar(ExpBar& bar, std::int64_t& add);
    // A number a text shows counted toward newValue, one step per frame.
    void ChangeNumberValueInText(engine::ui::Text& text, std::int64_t newValue);

    bool Animating() const { return _animating; }
    bool MatchWon() const { return _matchWon; }
    int LeaveRequests() const { return _leaveRequests; }
    // Experience the window asked the score service for; the service decides what is added.
    std::int64_t ExperienceAsked() const { return _experienceAsked; }

protected:
    void Awake() override;

private:
    void ShowPanel(const engine::Ref<engine::GameObject>& panel);
    void LeaveMatch();
    engine::Task MultiplayerRoutine(realtime::Value args);
    engine::Task MakeReward(Reward::RewardType type, std::int32_t value, engine::Vec3 moveToPos);
    engine::Task AnimateExpFiller(std::int64_t add, std::int64_t oldExp);
    engine::Task LevelUpAnimation(int newLevel);
    engine::Task CountText(engine::Ref<engine::ui::Text> text, std::int64_t newValue);

    bool _matchWon = false;
    bool _animating = false;
    bool _levelUp = false;
    int _leaveRequests = 0;
    std::int64_t _experienceAsked = 0;
};
