#pragma once

#include <any>
#include <cstdint>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class AddEnergyMessageBox;
class SnapScrollRect;

// The career map: a carousel of task groups (15 tasks a group) and an energy tick that comes back
// every few hours, counted down with a pulsing icon once it is ready.
class CareerWindow : public BaseWindow {
public:
    static constexpr const char* NextEnergyTickKey = "nextEnergyTick";
    static constexpr int TasksPerGroup = 15;
    static constexpr int GroupCount = 4;

    int EnergyRegenHours = 5;
    engine::Ref<engine::ui::Text> EnergyText;
    engine::Ref<engine::ui::Text> CountdownText;
    engine::Ref<engine::ui::Button> EnergyButton;
    engine::Ref<engine::GameObject> EnergyIcon;
    engine::Ref<SnapScrollRect> Carousel;

    // 0 for tasks 1 to 15, then one group per 15 tasks; tasks above 45 are the last group.
    static int GroupOf(std::int32_t taskId);
    static bool EnergyAvailable();
    // Whole seconds to the next tick; 0 when it is due.
    static std::int64_t GetTimeBeforeNextEnergyTick();
    // "<hours>h <minutes, two digits>m" while time is left, else "ready".
    static std::string CountdownString(std::int64_t seconds);

    // A career task as the argument selects its group.
    void Show(std::any args) override;
    void OnShown(std::any args) override;
    // Groups are numbered from 1 by the map's buttons.
    void SetViewCenteredAtElement(int groupID);
    void GetEnergyIfAvailable();
    void IncreaseEnergy();
    // The energy box of the scene restarts this window's countdown once its energy was bought.
    void ServeEnergyBox(AddEnergyMessageBox& box);

    int SelectedGroup() const { return _selectedGroup; }
    std::int64_t NextEnergyTickIn() const { return _nextEnergyTickIn; }
    bool IconPulsing() const { return _pulsing; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Timer();
    void SetPulse(bool on);

    int _selectedGroup = 0;
    std::int64_t _nextEnergyTickIn = 0;
    bool _pulsing = false;
    engine::TaskHandle _timer;
};
