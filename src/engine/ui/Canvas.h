#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

// Put on a root canvas to order it among the others: a higher sorting order is drawn (and hit)
// later, over the lower ones; equal orders keep hierarchy order. A root without one has order 0.
// This is how a box kept across scenes (the message box) stays over each new scene's windows.
class Canvas : public Behaviour {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

private:
    int _sortingOrder = 0;
};

}  // namespace engine::ui
