#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class RectTransform;
}

// A panel of screen-wide pages dragged sideways; a release eases it onto the nearest page and
// reports that page.
class DragGameList : public engine::Behaviour, public engine::ui::IDragHandler {
public:
    engine::Event<int> OnPageChange;

    // numberOfPage pages, the first where the panel is now.
    void Initiate(engine::RectTransform& dragedObject, int numberOfPage);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    const std::vector<float>& StopPoints() const { return _stopPoints; }
    bool IsInit() const { return _isInit; }
    float LastVelocity() const { return _lastVelocity; }

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> _dragedObject;
    float _startX = 0.0f;
    float _endX = 0.0f;
    // The index of the last page.
    int _numberOfPage = 0;
    std::vector<float> _stopPoints;
    engine::tween::Tween _dragTween;
    bool _isInit = false;
    float _lastVelocity = 0.0f;
};
