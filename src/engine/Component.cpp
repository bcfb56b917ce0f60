/*
 * Answers through the owning game object, so a component must be attached to one before these are
 * called.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Device& Component::GetDevice() const { return _gameObject->GetDevice(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

}  // namespace engine
