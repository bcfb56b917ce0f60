#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Device;

// A node of the object tree: name, tag, active flag, parent and ordered children, components.
// Made by GameObject::Create (or Device::CreateObject), owned by its device, gone through Destroy.
class GameObject final : public Object {
public:
    // A new object on the current device, under parent (a root when null). TTransform lets a
    // library give the object a subclass of Transform (widgets get a RectTransform).
    template <class TTransform = Transform>
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>, "an object's transform must derive from Transform");
        return CreateWith(std::make_unique<TTransform>(), std::move(name), parent);
    }
    static GameObject* CreateWith(std::unique_ptr<Transform> transform, std::string name, GameObject* parent);
    // First active object of the current device with that name; "a/b" names a root "a" and its
    // child "b". Null when none.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Device& GetDevice() const { return *_device; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // First active object of the current device with that tag (creation order); null when none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // The physics layer, 0 to kLayerCount - 1 (casts filter by a mask of these). Another value is
    // refused (logged) and the layer stays.
    static constexpr int kLayerCount = 32;
    int Layer() const { return _layer; }
    bool SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    // The transform as the subclass it was made with; null when it is not a T.
    template <class T>
    T* GetTransformAs() const {
        return dynamic_cast<T*>(_transform);
    }

    GameObject* Parent() const { return _parent; }
    // Moves the object under parent (null: to the roots). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local ones. Refused (logged) when parent
    // is the object itself or one of its descendants, or belongs to another device.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    GameObject* Root();
    // Descendant by name or "a/b/c" path, inactive ones included; null when absent.
    GameObject* FindChild(std::string_view path) const;

    // Makes T from args, attaches it and (if the object is active) runs its Awake and OnEnable.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        static_assert(!std::is_base_of_v<Transform, T>, "an object gets its transform when it is made");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // First component that is a T (derived types count), in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    // Pre-order, this object first; objects inactive in the hierarchy are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || _activeInHierarchy) {
            if (T* t = GetComponent<T>()) return t;
        }
        for (GameObject* child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then up the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (includeInactive || o->_activeInHierarchy) {
                if (T* t = o->GetComponent<T>()) return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Keeps this root object (and its children) across single scene loads. Only roots can be kept;
    // asking for a child logs a warning and keeps nothing.
    void DontDestroyOnLoad();
    bool KeptAcrossLoads() const { return _keepAcrossLoads; }
    // The scene (by load handle) the object was made in.
    int SceneHandle() const { return _sceneHandle; }

private:
    friend class Device;

    GameObject(Device& device, std::unique_ptr<Transform> transform, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (includeInactive || _activeInHierarchy) CollectComponents(found);
        for (GameObject* child : _children) child->CollectInChildren(found, includeInactive);
    }

    Device* _device;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _keepAcrossLoads = false;
    bool _destroying = false;
    int _sceneHandle = 0;
    int _layer = 0;
    std::size_t _slot = 0;
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
