#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// A list's row template: makes one more row under the given parent, as copying the scene's
// template would, and returns its component. Set by the window's builder.
template <class TRow>
using RowTemplate = std::function<TRow&(engine::GameObject& parent)>;
