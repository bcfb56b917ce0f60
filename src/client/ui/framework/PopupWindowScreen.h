#pragma once

#include "client/ui/framework/UiItemBase.h"

// A popup screen of a window that only needs the show and hide protocol.
class PopupWindowScreen : public UiItemBase {};
