#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}  // namespace

Object::Object() : _anchor(std::make_shared<detail::Anchor>()), _instanceId(g_nextInstanceId++) {
    _anchor->object = this;
}

Object::~Object() { _anchor->object = nullptr; }

}  // namespace engine
