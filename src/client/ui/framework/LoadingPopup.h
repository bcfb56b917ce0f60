#pragma once

#include "client/ui/framework/UiWindow.h"

// The small loading indicator that web operations lay over the current window while they run.
class LoadingPopup : public UiWindow {};
