#pragma once

#include "engine/Behaviour.h"

// A marker the scenes put on a rectangle to be highlighted; it has no behaviour of its own.
class RectHighlighter : public engine::Behaviour {};
