#pragma once

#include "engine/Behaviour.h"

// Sizes the children of a list so that ItemsToContain of them fill the parent's height.
class ChildResizer : public engine::Behaviour {
public:
    float ItemsToContain = 0;
    bool Horizontal = false;
    bool Vertical = false;

    void ResizeChildren();
    // True when a layout group on the object sets the sizes itself (warned, nothing resized).
    bool LayoutGroupOverridesNeededValues();
    float Spacing() const { return _spacing; }

protected:
    void OnEnable() override;

private:
    float _spacing = 0;
};
