#include "engine/ObjectPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"

namespace engine {

void ObjectPool::Configure(Factory make, std::size_t initialSize, bool canGrow) {
    _make = std::move(make);
    _initialSize = initialSize;
    _canGrow = canGrow;
}

void ObjectPool::Initialize() {
    if (_initialized) return;
    _initialized = true;
    for (std::size_t i = 0; i < _initialSize; ++i) {
        GameObject* made = Make();
        if (!made) break;
        Park(*made);
    }
}

GameObject* ObjectPool::Make() {
    if (!_make) {
        GetDevice().Log().Warning("Pool \"" + Name() + "\" has no way to make objects");
        return nullptr;
    }
    GameObject* made = _make(GetGameObject());
    if (!made) return nullptr;
    if (&made->GetDevice() != &GetDevice()) {
        GetDevice().Log().Error("Pool \"" + Name() + "\" was given an object of another device");
        return nullptr;
    }
    PooledObject* mark = made->GetComponent<PooledObject>();
    if (!mark) mark = &made->AddComponent<PooledObject>();
    mark->_pool.Reset(this);
    return made;
}

void ObjectPool::Park(GameObject& object) {
    object.SetActive(false);
    if (object.Parent() != &GetGameObject()) object.SetParent(&GetGameObject(), false);
    if (PooledObject* mark = object.GetComponent<PooledObject>()) mark->_lent = false;
    _parked.emplace_back(&object);
}

void ObjectPool::Prune(std::vector<Ref<GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Ref<GameObject>& r) { return !r.Get() || r->IsPendingDestroy(); }),
               list.end());
}

GameObject* ObjectPool::GetObject() {
    Prune(_parked);
    GameObject* object = nullptr;
    if (!_parked.empty()) {
        object = _parked.back().Get();
        _parked.pop_back();
    } else if (_canGrow) {
        object = Make();
    } else {
        GetDevice().Log().Warning("Pool \"" + Name() + "\" is empty");
    }
    if (!object) return nullptr;
    if (PooledObject* mark = object->GetComponent<PooledObject>()) mark->_lent = true;
    _lent.emplace_back(object);
    object->SetActive(true);
    return object;
}

bool ObjectPool::ReturnObject(GameObject* object) {
    PooledObject* mark = object ? object->GetComponent<PooledObject>() : nullptr;
    if (!mark || mark->Pool() != this) {
        GetDevice().Log().Warning("Pool \"" + Name() + "\" refuses \"" +
                                  (object ? object->Name() : std::string("null")) + "\": it did not make it");
        return false;
    }
    if (!mark->_lent) return true;
    auto it = std::find_if(_lent.begin(), _lent.end(), [&](const Ref<GameObject>& r) { return r.Get() == object; });
    if (it != _lent.end()) _lent.erase(it);
    Park(*object);
    return true;
}

bool ObjectPool::Return(GameObject* object) {
    PooledObject* mark = object ? object->GetComponent<PooledObject>() : nullptr;
    if (!mark || !mark->Pool()) {
        if (Device* device = Device::CurrentOrNull()) {
            device->Log().Warning("\"" + (object ? object->Name() : std::string("null")) + "\" belongs to no pool");
        }
        return false;
    }
    return mark->Pool()->ReturnObject(object);
}

std::size_t ObjectPool::Reset() {
    Prune(_lent);
    std::vector<Ref<GameObject>> lent = std::move(_lent);
    _lent.clear();
    std::size_t count = 0;
    for (const Ref<GameObject>& r : lent) {
        if (GameObject* o = r.Get()) {
            Park(*o);
            ++count;
        }
    }
    return count;
}

std::size_t ObjectPool::ParkedCount() const {
    return static_cast<std::size_t>(
        std::count_if(_parked.begin(), _parked.end(), [](const Ref<GameObject>& r) { return r.Get(); }));
}

std::size_t ObjectPool::LentCount() const {
    return static_cast<std::size_t>(
        std::count_if(_lent.begin(), _lent.end(), [](const Ref<GameObject>& r) { return r.Get(); }));
}

}  // namespace engine
