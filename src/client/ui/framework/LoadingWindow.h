#pragma once

#include "client/ui/framework/UiWindow.h"

// The full window shown while the stored session logs in again.
class LoadingWindow : public UiWindow {};
