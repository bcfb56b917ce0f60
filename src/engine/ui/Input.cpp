/*
 * Forwards each query to whichever event system is current at the moment of the call and keeps no
 * state of its own. The same query can therefore give another answer once a different event system
 * becomes current, so callers must read while theirs is the current one.
 */
#include "engine/ui/Input.h"

#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Input::GetKeyDown(KeyCode key) { return EventSystem::Current().GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return EventSystem::Current().GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return EventSystem::Current().GetKeyUp(key); }
bool Input::GetMouseButtonDown(int button) { return EventSystem::Current().GetMouseButtonDown(button); }
bool Input::GetMouseButton(int button) { return EventSystem::Current().GetMouseButton(button); }
bool Input::GetMouseButtonUp(int button) { return EventSystem::Current().GetMouseButtonUp(button); }
Vec2 Input::MousePosition() { return EventSystem::Current().MousePosition(); }
float Input::GetAxis(std::string_view name) { return EventSystem::Current().GetAxis(name); }
const std::string& Input::InputString() { return EventSystem::Current().InputString(); }

}  // namespace engine::ui
