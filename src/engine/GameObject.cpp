#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Device.h"

namespace engine {

GameObject::GameObject(Device& device, std::unique_ptr<Transform> transform, std::string name)
    : _device(&device), _name(std::move(name)), _transform(transform.get()) {
    transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::CreateWith(std::unique_ptr<Transform> transform, std::string name, GameObject* parent) {
    Device& device = parent ? parent->GetDevice() : Device::Current();
    return device.CreateObjectWith(std::move(transform), std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Device::Current().FindObject(nameOrPath); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
    const Device& device = Device::Current();
    for (const auto& o : device._objects) {
        if (o && !o->_destroying && o->_activeInHierarchy && o->_tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    const Device& device = Device::Current();
    for (const auto& o : device._objects) {
        if (o && !o->_destroying && o->_activeInHierarchy && o->_tag == tag) found.push_back(o.get());
    }
    return found;
}

bool GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        _device->Log().Warning("Layer " + std::to_string(layer) + " of \"" + _name + "\" is refused: layers are 0 to " +
                               std::to_string(kLayerCount - 1));
        return false;
    }
    _layer = layer;
    detail::WorldChanged();
    return true;
}

void GameObject::SetActive(bool active) { _device->SetActive(*this, active); }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    _device->Reparent(*this, parent, worldPositionStays);
    detail::WorldChanged();  // a new parent moves the object in the world even when no setter ran
}

void GameObject::Attach(std::unique_ptr<Component> component) { _device->Attach(*this, std::move(component)); }

void GameObject::DontDestroyOnLoad() { _device->DontDestroyOnLoad(this); }

std::size_t GameObject::GetSiblingIndex() const {
    if (_parent) {
        const auto& list = _parent->_children;
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    std::size_t index = 0;
    for (GameObject* root : _device->RootObjects()) {
        if (root == this) return index;
        ++index;
    }
    return index;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    // Roots keep creation order.
    if (!_parent) return;
    auto& list = _parent->_children;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    std::size_t start = 0;
    while (node) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const GameObject* next = nullptr;
        for (GameObject* child : node->_children) {
            if (child->_name == part && !child->_destroying) {
                next = child;
                break;
            }
        }
        if (!next || slash == std::string_view::npos) return const_cast<GameObject*>(next);
        node = next;
        start = slash + 1;
    }
    return nullptr;
}

}  // namespace engine
