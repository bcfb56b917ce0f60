#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

// What a child tells the layout group above it: leave me out, or give me this size.
class LayoutElement : public Behaviour {
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }
    // Negative: none (the child's current size is used).
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float width) { _preferredWidth = width; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float height) { _preferredHeight = height; }

private:
    bool _ignoreLayout = false;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
};

}  // namespace engine::ui
