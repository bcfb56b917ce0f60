/*
 * Keeps the current page index and turns button clicks into page changes: a click raises
 * OnPageChanged, and the listener added in Initiate then redraws the page text and the buttons.
 */
#include "client/ui/history/Paginator.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void Paginator::Initiate() {
    if (_initiated) return;
    _initiated = true;
    _visuals = OnPageChanged.Add([this](std::int32_t) { SetVisuals(); });
    auto onClick = [this](const engine::Ref<engine::ui::Button>& button, auto move) {
        if (button) button->onClick.AddListener(*this, [this, move] { move(); });
    };
    onClick(toTheFirstPage, [this] {
        _page = 0;
        OnPageChanged.Raise(0);
    });
    onClick(prevPage, [this] { SetPage(_page - 1); });
    onClick(nextPage, [this] { SetPage(_page + 1); });
    onClick(toTheLastPage, [this] { SetPage(_maxPage); });
}

void Paginator::SetPage(std::int32_t value) {
    _page = value < 0 ? 0 : value;
    OnPageChanged.Raise(_page);
}

void Paginator::SetVisuals() {
    if (pageNumber) {
        // Widened before the + 1, so the largest int32 does not overflow; a last page of -1 shows
        // as 0.
        pageNumber->SetText(std::to_string(static_cast<std::int64_t>(_page) + 1) + "/" +
                            std::to_string(static_cast<std::int64_t>(_maxPage) + 1));
    }
    // On page 0 with last page 2 only the forward moves open; while not interactable, none do.
    const bool back = _page > 0 && _interactable;
    const bool forward = _page < _maxPage && _interactable;
    if (toTheFirstPage) toTheFirstPage->SetInteractable(back);
    if (prevPage) prevPage->SetInteractable(back);
    if (nextPage) nextPage->SetInteractable(forward);
    if (toTheLastPage) toTheLastPage->SetInteractable(forward);
}
