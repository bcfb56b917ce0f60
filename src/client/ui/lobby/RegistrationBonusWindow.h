#pragma once

#include "client/ui/framework/UiItemBase.h"

// The registration-bonus offer of the gift menu. For now a plain item: the phone check and the code
// are built with the gift menu.
class RegistrationBonusWindow : public UiItemBase {};
