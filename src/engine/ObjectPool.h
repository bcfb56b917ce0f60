#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class ObjectPool;

// Marks an object made by a pool, and names that pool.
class PooledObject : public Component {
public:
    ObjectPool* Pool() const { return _pool.Get(); }
    // Handed out and not yet taken back.
    bool IsLent() const { return _lent; }

private:
    friend class ObjectPool;
    Ref<ObjectPool> _pool;
    bool _lent = false;
};

// Objects made once and lent again and again, so that play creates and destroys nothing. The pool
// lives on an object under which the objects it holds wait, inactive. GetObject makes one active and
// lends it; ReturnObject (or Return, on whichever pool made the object) parks it again, inactive and
// back under the pool; Reset takes back everything lent. The most recently parked object goes out
// first.
class ObjectPool : public Component {
public:
    // Makes one object under the given parent (on the pool's device).
    using Factory = std::function<GameObject*(GameObject& parent)>;

    void Configure(Factory make, std::size_t initialSize, bool canGrow = true);
    // Makes the initial objects, once; later calls do nothing.
    void Initialize();
    bool Initialized() const { return _initialized; }

    // Null (logged) when none is parked and the pool may not grow, or it has no factory.
    GameObject* GetObject();
    // False (logged) for an object this pool did not make; true and nothing done for one already
    // parked.
    bool ReturnObject(GameObject* object);
    // On the pool that made the object; false (logged) for an object no pool made.
    static bool Return(GameObject* object);
    // Takes back every lent object; answers how many.
    std::size_t Reset();

    std::size_t ParkedCount() const;
    std::size_t LentCount() const;

private:
    GameObject* Make();
    void Park(GameObject& object);
    static void Prune(std::vector<Ref<GameObject>>& list);

    Factory _make;
    std::size_t _initialSize = 0;
    bool _canGrow = true;
    bool _initialized = false;
    std::vector<Ref<GameObject>> _parked;
    std::vector<Ref<GameObject>> _lent;
};

}  // namespace engine
