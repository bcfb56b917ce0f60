/*
 * Fills the career task box from a Task. Show checks the task and builds its message before it
 * changes the stored level or a label, so a throw leaves the box as it was.
 */
#include "client/ravenshot/menu/CareerLevelInfoMessageBox.h"

#include <stdexcept>

#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using engine::text::NumberFormat;

}  // namespace

void CareerLevelInfoMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

std::string CareerLevelInfoMessageBox::TaskMessage(const Task& task) {
    if (task.Goals.size() < 3) throw std::invalid_argument("a career task needs three goals");
    std::string limit;
    // Time goes first: a task with both Time and Shots above 0 reads as timed.
    if (task.Time > 0.0f) {
        limit = "in " + NumberFormat::ToString(task.Time) + " seconds.";
    } else if (task.Shots > 0) {
        limit = "with " + std::to_string(task.Shots) + " shots.";
    } else {
        throw std::invalid_argument("a career task is timed or counts its shots");
    }
    return "Earn " + NumberFormat::ToString(task.Goals[0]) + "-" + NumberFormat::ToString(task.Goals[2]) + " points " +
           limit;
}

void CareerLevelInfoMessageBox::Show(std::any data) {
    // The cast matches the exact type, so a pointer to a Task is refused as well.
    const Task* task = std::any_cast<Task>(&data);
    if (!task) throw std::invalid_argument("the career-task box needs a career task");
    // TaskMessage only ensures three goals, while the box may have more labels than that.
    if (task->Goals.size() < GoalScores.size()) throw std::invalid_argument("the career task has too few goals");
    const std::string message = TaskMessage(*task);
    _chosenLevel = *task;
    if (HeaderText) HeaderText->SetText("LEVEL " + std::to_string(task->ID));
    if (Message) Message->SetText(message);
    for (std::size_t i = 0; i < GoalScores.size(); ++i) {
        if (GoalScores[i]) GoalScores[i]->SetText(NumberFormat::ToString(task->Goals[i]));
        if (i < Rewards.size() && Rewards[i]) {
            // The reward grows with the goal: a RewardCurrency of 50 shows 50, 100 and 150.
            // Rewards may be shorter than GoalScores.
            Rewards[i]->SetText(std::to_string(task->RewardCurrency * static_cast<std::int32_t>(i + 1)));
        }
    }
    BaseMessageBox::Show(std::move(data));
}
