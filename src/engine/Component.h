#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Device;
class GameObject;
class Transform;

// Anything attached to a game object. Plain data components derive from this; components with
// life hooks derive from Behaviour.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Device& GetDevice() const;
    // The object's name.
    const std::string& Name() const;

    // Look-ups on the component's object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Device;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine
