#pragma once

// What a view says about itself to the screens around it; the base says nothing.
class ViewConfig {
public:
    virtual ~ViewConfig() = default;
};
