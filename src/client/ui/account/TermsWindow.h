#pragma once

#include <memory>

#include "client/ui/framework/UiItemBase.h"

// The terms panel: shows and hides at once, without an animation.
class TermsWindow : public UiItemBase {
public:
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override;
};
