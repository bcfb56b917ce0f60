/*
 * Rebuilds the countdown text on Show, from the tournament's end time minus the menu clock.
 */
#include "client/ravenshot/menu/TournamentWelcomeMessageBox.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TournamentWelcomeMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

std::string TournamentWelcomeMessageBox::WelcomeText(std::int64_t secondsLeft) {
    // Time past the end counts as zero. Whole days are split off first, then the hours within the
    // day: 190800 seconds give 2d 5h, and leftover minutes are dropped.
    if (secondsLeft < 0) secondsLeft = 0;
    return "Earn money to win.\n\nTournament ends in <b>" + std::to_string(secondsLeft / 86400) + "d " +
           std::to_string(secondsLeft / 3600 % 24) + "h</b>";
}

void TournamentWelcomeMessageBox::Show(std::any data) {
    BaseMessageBox::Show(std::move(data));
    const std::int64_t end = DataHolder::Tournament().DateEnd;
    if (Message) Message->SetText(WelcomeText(end - MenuClock::NowUnixSeconds()));
}
