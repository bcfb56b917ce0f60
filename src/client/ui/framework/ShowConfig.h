#pragma once

#include "client/ui/framework/ShowType.h"

// A show request. Windows that take data get a subclass; a missing request (null) counts as
// Replace.
class ShowConfig {
public:
    ShowConfig() = default;
    explicit ShowConfig(::ShowType showType) : ShowType(showType) {}
    virtual ~ShowConfig() = default;

    ::ShowType ShowType = ::ShowType::Replace;
};
