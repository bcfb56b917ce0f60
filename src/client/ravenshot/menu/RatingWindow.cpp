/*
 * Fills the rating list from the DataHolder table of the chosen tab. Tab clicks, the opening of
 * the window and a finished tournament request lead to UpdateTable, which reuses the line objects
 * in _lines, notes the player's own row in _ownLine and resets the scroll. LateUpdate then watches
 * the container's position and lets OnRatingScroll switch between the own row and the pinned line.
 * A rated tab without a table falls back to the global one.
 */
#include "client/ravenshot/menu/RatingWindow.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/TimersManager.h"
#include "client/ravenshot/menu/widgets/RateLine.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Rows are indexed by the RatingType value and columns by RewardTexts, so Country (1) with text 1
// gives "750". FBFriends (3) has no row and must not be used as an index.
constexpr const char* kRewards[3][4] = {
    {"5000", "3000", "1500", "500"},
    {"1000", "750", "300", "100"},
    {"5000", "2500", "1000", "500"},
};

}  // namespace

RatingTable& RatingWindow::TableOf(RatingType type) {
    switch (type) {
        case RatingType::Tournament:
            return DataHolder::Tournament();
        case RatingType::Country:
            return DataHolder::CountryRating();
        case RatingType::Global:
            return DataHolder::GlobalRating();
        case RatingType::FBFriends:
            break;
    }
    return DataHolder::FriendsRating();
}

// One sign is enough: an end date, a row or the player's own entry. A table can therefore exist
// and still have no rows, which UpdateTable handles separately.
bool RatingWindow::HasTable(RatingType type) {
    if (type == RatingType::FBFriends) return true;
    const RatingTable& table = TableOf(type);
    return table.DateEnd != 0 || !table.Contents.empty() || table.LocalPlayer.has_value();
}

void RatingWindow::Awake() {
    for (int i = 0; i < RatingTypeCount; ++i) {
        const auto type = static_cast<RatingType>(i);
        if (TabButtons[i]) TabButtons[i]->onClick.AddListener(*this, [this, type] { ChangeRatingView(type); });
    }
    NetworkingObserver::Subscribe(NetworkingEvent::FinishedTournamentRequestCompleted, {this, 0},
                                  [this](RequestType, const NetArg&) { OnRatingsLoaded(); });
}

// The key must equal the one given to Subscribe in Awake; the handler holds a plain this and must
// not outlive the window.
void RatingWindow::OnDestroy() { NetworkingObserver::Unsubscribe({this, 0}); }

// The tournament table stands for all rated tables here: if it is present, the window opens on the
// global tab at once, otherwise the list waits for OnRatingsLoaded.
void RatingWindow::OnShown(std::any) {
    _emptyBoxOpen = false;
    if (HasTable(RatingType::Tournament)) {
        ChangeRatingView(RatingType::Global);
    } else if (LoadingIndicator) {
        LoadingIndicator->SetActive(true);
    }
    NetworkingObserver::Dispatch(NetworkingEvent::Mock, RequestType::GetCurrentTournament, {});
    WindowShown.Raise(*this);
}

void RatingWindow::OnRatingsLoaded() {
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    // A hidden window is not refreshed, since UpdateTable may put up a message box.
    if (IsShown()) UpdateTable();
}

void RatingWindow::ChangeRatingView(RatingType type) {
    _shown = type;
    for (int i = 0; i < RatingTypeCount; ++i) {
        const int look = i == static_cast<int>(type) ? 0 : 1;
        if (TabImages[i]) TabImages[i]->SetSprite(TabSprites[look]);
        if (TabTexts[i]) TabTexts[i]->SetColor(TabTextColors[look]);
    }
    UpdateTable();
}

// Lines are only switched off and stay in _lines for the next table. _ownLine is dropped so that
// OnRatingScroll does not work with a hidden row.
void RatingWindow::HideAll() {
    for (auto& line : _lines) {
        if (line) line->GetGameObject().SetActive(false);
    }
    if (PinnedLine) PinnedLine->GetGameObject().SetActive(false);
    _ownLine.Reset();
}

void RatingWindow::OfferEmptyTableBox() {
    // Once per empty table shown: a reload of the same empty table does not stack boxes.
    if (_emptyBoxOpen) return;
    _emptyBoxOpen = true;
    engine::Ref<RatingWindow> self(this);
    // From another tab the answer goes to the global table; on the global table itself it only
    // closes the box, or the box would come back for ever.
    const bool redirect = _shown != RatingType::Global;
    auto answer = [self, redirect] {
        if (!self) return;
        // Cleared before the switch, so that a global table that is empty as well can put up its
        // own box.
        self->_emptyBoxOpen = false;
        if (redirect) self->ChangeRatingView(RatingType::Global);
    };
    MessageBoxManager::ShowInfoMessage(EmptyHeader, EmptyMessage, YesNoCancelMessageBox::MessageBoxFormat::YesNo, true,
                                       answer, answer);
}

void RatingWindow::UpdateTable() {
    if (!HasTable(_shown)) {
        HideAll();
        // ChangeRatingView calls UpdateTable again, this time for Global. The check ends the
        // recursion there when the global table is missing too.
        if (_shown != RatingType::Global) ChangeRatingView(RatingType::Global);
        return;
    }
    const RatingTable& table = TableOf(_shown);
    const bool friends = _shown == RatingType::FBFriends;
    if (table.Contents.empty()) {
        HideAll();
        OfferEmptyTableBox();
        return;
    }
    if (RewardBlock) RewardBlock->SetActive(!friends);
    // Besides hiding the rewards, this keeps the friends tab from reading past the three rows of
    // kRewards.
    if (!friends) {
        for (int i = 0; i < 4; ++i) {
            if (RewardTexts[i]) RewardTexts[i]->SetText(kRewards[static_cast<int>(_shown)][i]);
        }
    }
    const std::size_t rows = table.Contents.size();
    // The pool grows and never shrinks. After a table of 30 rows, one of 10 rows keeps 30 lines
    // and the loop below switches off those from index 10 on.
    if (LinesContainer && LineTemplate) {
        while (_lines.size() < rows) _lines.emplace_back(&LineTemplate(LinesContainer->GetGameObject()));
    }
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i]) _lines[i]->GetGameObject().SetActive(i < rows);
    }
    if (DescriptionText) DescriptionText->SetText(table.Description);
    if (ResetText) {
        if (engine::GameObject* parent = ResetText->GetGameObject().Parent()) parent->SetActive(!friends);
        // DateEnd is in Unix seconds; a date already passed gives "0d 0h 0m".
        if (!friends) ResetText->SetText(TimersManager::DaysHoursMinutes(table.DateEnd - MenuClock::NowUnixSeconds()));
    }
    const std::int32_t me = RequestManager::UserID();
    // The own row is searched anew for each table, because the line objects are reused for other
    // players.
    _ownLine.Reset();
    for (std::size_t i = 0; i < rows && i < _lines.size(); ++i) {
        const TableUnit& row = table.Contents[i];
        // -1 is the id of a player the service does not know yet, never a match for anyone.
        const bool own = me != -1 && row.UserID == me;
        if (_lines[i]) _lines[i]->Init(row.Name, row.Value, row.Position, row.Country, own, own, friends);
        if (own) _ownLine = _lines[i];
    }
    if (LinesContainer) {
        if (auto* viewport = LinesContainer->ParentRect()) {
            // Without an own row in the list, the viewport ends LineHeight (100 by default) higher
            // and leaves room for the pinned line. With one, the list uses the full height and the
            // pinned line lies over it.
            const float bottom = _ownLine ? 0.0f : LineHeight;
            viewport->SetOffsetMin({viewport->OffsetMin().x, bottom});
        }
    }
    if (PinnedLine) {
        PinnedLine->GetGameObject().SetActive(!friends);
        if (!friends) {
            // A table without an entry for the player pins a default TableUnit instead of reading
            // an empty optional.
            const TableUnit mine = table.LocalPlayer.value_or(TableUnit{});
            PinnedLine->Init(mine.Name, mine.Value, mine.Position, mine.Country, true, false, false);
        }
    }
    if (LinesContainer) {
        engine::Transform& container = LinesContainer->GetGameObject().GetTransform();
        const engine::Vec3 at = container.Position();
        container.SetPosition({at.x, 0.0f, at.z});
        // Stored together with the reset, so that LateUpdate does not take it for a scroll; the
        // call below updates the lines directly.
        _lastContainerY = 0.0f;
    }
    OnRatingScroll(0.0f);
}

// The argument is not used; the positions are read from the lines themselves. Own row and pinned
// line get opposite values: with the pinned line at y 100, an own row at 250 gets true and the
// pinned line false, and at 60 it is the other way round. Without an own row the pinned line gets
// true.
void RatingWindow::OnRatingScroll(float) {
    const bool pinnedActive = PinnedLine && PinnedLine->GetGameObject().ActiveSelf();
    if (!pinnedActive && _shown != RatingType::FBFriends) return;
    if (!PinnedLine) return;
    if (!_ownLine) {
        PinnedLine->SwitchInvisibility(true);
        return;
    }
    const float ownY = _ownLine->GetGameObject().GetTransform().Position().y;
    const float pinnedY = PinnedLine->GetGameObject().GetTransform().Position().y;
    const bool ownVisible = ownY >= pinnedY;
    _ownLine->SwitchInvisibility(ownVisible);
    PinnedLine->SwitchInvisibility(!ownVisible);
}

void RatingWindow::LateUpdate() {
    // The list's scroll view has no change event of its own: a move of the lines is the scroll.
    if (!LinesContainer) return;
    const float y = LinesContainer->GetGameObject().GetTransform().Position().y;
    if (y != _lastContainerY) {
        _lastContainerY = y;
        OnRatingScroll(y);
    }
}
