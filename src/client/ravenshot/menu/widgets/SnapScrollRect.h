#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"
#include "engine/Vec2.h"
#include "engine/ui/ScrollRect.h"

// The menu's horizontal carousel: a row of equally sized elements dragged sideways; when the row
// slows down, the element nearest the middle glides there and becomes the selection. Elements
// shrink with their distance from the middle and tagged decorations tilt while the row moves.
class SnapScrollRect : public engine::ui::ScrollRect {
public:
    float VelocityCap = 400.0f;
    float ElementWidth = 1000.0f;
    // 0: the content's own height, taken at layout.
    float ElementHeight = 0.0f;
    int ElementsSpacing = 200;
    float SnapSpeed = 8.0f;
    float ScaleOffset = 2.0f;
    float ScaleMin = 0.9f;
    float ScaleMax = 1.1f;
    bool AnimateWiggle = false;
    std::string AnimatedObjectsTag;

    engine::Event<> OnSelectedItemChanged;
    engine::Event<> OnScrollBeganEvent;
    engine::Event<> OnScrollEndedEvent;
    engine::Event<> OnElementsRepositionedEvent;

    // Lays the row out again over the current content; onComplete runs when the layout is done
    // (a frame later). reset starts from the first element.
    void Init(std::function<void()> onComplete, bool reset);
    // Puts element id in the middle at once, or right after the first layout when that is still
    // to come. An id past the row is taken as its last element.
    void SelectItem(int id);
    engine::GameObject* SelectedElement() const;
    int SelectedIndex() const { return _selectedElementID; }
    bool IsScrolling() const { return _isScrolling; }
    void SetIsScrolling(bool scrolling) { _isScrolling = scrolling; }
    bool Inited() const { return _inited; }
    std::size_t ElementCount() const { return _children.size(); }
    engine::Vec2 ElementPosition(std::size_t i) const { return _elementsPositions.at(i); }
    float ElementScale(std::size_t i) const { return _elementsScales.at(i).x; }

    // Scale of an element d content units from the middle.
    float ScaleAt(float distance) const;
    // One step of the per-step processing (FixedUpdate runs it at the physics rate).
    void Process(float step);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    virtual void OnElemetsRepositioned(int selectedElementID);

private:
    engine::Task Layout(std::vector<engine::Ref<engine::GameObject>> elements, bool reset);
    void Wiggle(float value);
    int Clamped(int id) const;

    std::vector<engine::Ref<engine::GameObject>> _children;
    std::vector<engine::Ref<engine::GameObject>> _animatedObjects;
    std::vector<engine::Vec2> _elementsPositions;
    std::vector<engine::Vec2> _elementsScales;
    int _selectedElementID = 0;
    bool _inited = false;
    bool _isScrollProcessed = false;
    bool _isScrolling = false;
    std::function<void()> _onInitComplete;
    engine::TaskHandle _layout;
};
