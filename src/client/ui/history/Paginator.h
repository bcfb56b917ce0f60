#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The page control of a paged list: first, previous, next and last page and the page text.
// Pages count from 0 inside and from 1 on screen.
class Paginator : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> pageNumber;
    engine::Ref<engine::ui::Button> toTheFirstPage;
    engine::Ref<engine::ui::Button> prevPage;
    engine::Ref<engine::ui::Button> nextPage;
    engine::Ref<engine::ui::Button> toTheLastPage;

    // Raised with the new page index at every page change, also to the same page.
    engine::Event<std::int32_t> OnPageChanged;

    // Listens to its own page changes and wires its buttons; once, called by its window's Initiate
    // so that the first page change of a show already redraws it.
    void Initiate();

    std::int32_t Page() const { return _page; }
    // A negative page is 0.
    void SetPage(std::int32_t value);
    // Moves to the page without raising OnPageChanged.
    void SetPageWithoutNotify(std::int32_t value) { _page = value < 0 ? 0 : value; }
    std::int32_t MaxPage() const { return _maxPage; }
    void SetMaxPage(std::int32_t value) { _maxPage = value; }
    bool IsInteratable() const { return _interactable; }
    void SetIsInteratable(bool value) { _interactable = value; }

    // The page text ("current/count") and which moves are open now.
    void SetVisuals();

private:
    std::int32_t _page = 0;
    std::int32_t _maxPage = 0;
    bool _interactable = true;
    bool _initiated = false;
    engine::Subscription _visuals;
};
