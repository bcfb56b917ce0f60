/*
 * Moves a panel sideways with the pointer and, at release, eases it onto the nearest stop point.
 * Initiate must come first, since it computes the limits and stop points from the screen width and
 * the panel's position; after a disable, drags do nothing until it is called again.
 */
#include "client/ui/lobby/DragGameList.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

void DragGameList::Initiate(engine::RectTransform& dragedObject, int numberOfPage) {
    _dragedObject = &dragedObject;
    _numberOfPage = numberOfPage - 1;
    const float screenWidth = static_cast<float>(engine::Screen::Of(GetDevice()).Width());
    const float x = dragedObject.GetTransform().Position().x;
    _startX = x;
    // Width 1000, 3 pages and a panel at 500 give 500 - 2000 = -1500, the last of the stop points
    // 500, -500 and -1500.
    _endX = 0.5f * screenWidth - screenWidth * static_cast<float>(_numberOfPage);
    _stopPoints.clear();
    for (int k = 0; k < numberOfPage; ++k) _stopPoints.push_back(x - static_cast<float>(k) * screenWidth);
    _isInit = true;
}

void DragGameList::OnBeginDrag(engine::ui::PointerEventData&) {
    // A new drag takes over from the easing of the last one, which would otherwise go on moving
    // the panel.
    if (_dragTween.IsPlaying()) _dragTween.Kill();
}

void DragGameList::OnDrag(engine::ui::PointerEventData& data) {
    engine::RectTransform* dragged = _dragedObject.Get();
    if (!_isInit || !dragged) return;
    engine::Vec3 at = dragged->GetTransform().Position();
    const float x = at.x + data.delta.x;
    // A step that would reach or pass either end is dropped whole, not shortened; the easing at
    // release closes the gap.
    if (_startX > x && x > _endX) {
        at.x = x;
        dragged->GetTransform().SetPosition(at);
    }
    _lastVelocity = data.delta.x * GetDevice().Time().DeltaTime();
}

void DragGameList::OnEndDrag(engine::ui::PointerEventData&) {
    engine::RectTransform* dragged = _dragedObject.Get();
    if (!_isInit || !dragged || _stopPoints.empty()) return;
    const float x = dragged->GetTransform().Position().x;
    float target = _stopPoints.front();
    for (float point : _stopPoints) {
        // A later stop point at an equal distance wins.
        if (std::fabs(point - x) <= std::fabs(target - x)) target = point;
    }
    int page = 0;
    for (std::size_t k = 0; k < _stopPoints.size(); ++k) {
        if (std::fabs(_stopPoints[k] - target) < 0.001f) page = static_cast<int>(k);
    }
    // The list may be gone when the move completes, so the callback holds a Ref instead of a plain
    // pointer.
    engine::Ref<DragGameList> self(this);
    _dragTween = engine::tween::MoveX(&dragged->GetTransform(), target, 0.5f)
                     .SetEase(engine::tween::Ease::OutCirc)
                     .OnComplete([self, page] {
                         if (DragGameList* list = self.Get()) list->OnPageChange.Raise(page);
                     });
}

void DragGameList::OnDisable() { _isInit = false; }
