/*
 * Runs the frames of one device and owns its game objects, moving behaviours through their life as
 * objects are created, activated, reparented and destroyed. Step fixes the order of a frame: time,
 * starts, fixed steps, updates, tasks, late updates, then destruction and scene changes. Objects
 * and behaviours sit in lists walked by index; destruction empties a slot, and Compact closes the
 * gaps once no loop is walking. Hooks may destroy or deactivate nearly anything, so much of the
 * code checks references and life stages again after calling one.
 */
#include "engine/Device.h"

#include "engine/Diagnostics.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>

#include "engine/DeviceLocal.h"
#include "engine/ManualClock.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Settings.h"
#include "engine/TaskScheduler.h"

namespace engine {

namespace {
// The current device is kept per thread, so a device made current on one thread is not current on
// another.
thread_local Device* t_current = nullptr;
// Indices are shared by all devices and threads, so one index names the same local in every
// device; the atomic keeps them unique.
std::atomic<std::size_t> g_nextLocalIndex{0};
}  // namespace

namespace detail {
std::size_t NextDeviceLocalIndex() { return g_nextLocalIndex++; }
const Time& TimeOf(Device& device) { return device.Time(); }
}  // namespace detail

// ---- making, current device -------------------------------------------------------------------

Device::Device(DeviceOptions options)
    : _name(std::move(options.name)), _dataDir(std::move(options.dataDir)), _clock(std::move(options.clock)) {
    if (!_clock) _clock = std::make_unique<ManualClock>();
    // Null when the clock is of another kind.
    _manual = dynamic_cast<ManualClock*>(_clock.get());
    _log.SetName(_name);
    _log.SetStderr(options.logToStderr);
    // This comes before the scope below, which then restores this device as current when the
    // thread had none.
    if (t_current == nullptr) t_current = this;
    // Keeps this device current while its subsystems are built, and restores the previous one
    // afterwards.
    Scope scope(*this);
    _settings = std::make_unique<engine::Settings>(_log);
    if (!options.settingsFile.empty()) _settings->LoadFile(options.settingsFile);
    _prefs =
        std::make_unique<engine::Prefs>(_dataDir.empty() ? std::filesystem::path() : _dataDir / Prefs::kFileName, _log);
    _resources = std::make_unique<engine::Resources>(options.assetsDir, _log);
    _tasks = std::make_unique<TaskScheduler>(*this);
    _scenes = std::make_unique<engine::Scenes>(*this);
}

Device::~Device() {
    {
        Scope scope(*this);
        // Held for the rest of the destructor: a DestroyImmediate from a hook must not compact the
        // lists while the loops below walk them.
        ++_busy;
        _tasks->StopAll();
        // Roots in reverse creation order; each takes its children.
        for (std::size_t i = _objects.size(); i-- > 0;) {
            // A hook may already have destroyed this object, so the slot is checked again before
            // use.
            if (i < _objects.size() && _objects[i] && !_objects[i]->_parent) DestroyObjectNow(*_objects[i]);
        }
        // Objects made by OnDestroy hooks of the ones above.
        while (true) {
            auto it = std::find_if(_objects.begin(), _objects.end(), [](const auto& o) { return o && !o->_parent; });
            if (it == _objects.end()) break;
            DestroyObjectNow(**it);
        }
        // Hooks run during the destruction above may have started new tasks.
        _tasks->StopAll();
        // Locals go newest first, while the scenes and the task scheduler still exist.
        for (std::size_t i = _localOrder.size(); i-- > 0;) _locals[_localOrder[i]].reset();
        _locals.clear();
        _scenes.reset();
        _tasks.reset();
    }
    // After the scope has restored the previous current device, which may be this one.
    if (t_current == this) t_current = nullptr;
}

Device& Device::Current() {
    // Throws when the thread has no device; CurrentOrNull is the form for callers that can do
    // without one.
    if (!t_current) throw std::logic_error("no current device: make a Device first");
    return *t_current;
}

Device* Device::CurrentOrNull() { return t_current; }

void Device::MakeCurrent() { t_current = this; }

// Scopes nest by remembering the device they replace, so they must end in reverse order, as stack
// objects do.
Device::Scope::Scope(Device& device) : _previous(t_current) { t_current = &device; }

Device::Scope::~Scope() { t_current = _previous; }

void Device::SetClock(std::unique_ptr<engine::Clock> clock) {
    // A null clock is ignored, so the device keeps a clock to step with.
    if (!clock) return;
    _clock = std::move(clock);
    // Derived again because the old pointer referred to the clock just released.
    _manual = dynamic_cast<ManualClock*>(_clock.get());
}

Device::LocalSlot& Device::SetLocal(std::size_t index, std::unique_ptr<LocalSlot> slot) {
    if (_locals.size() <= index) _locals.resize(index + 1);
    // Only an empty slot adds to the order; replacing a local keeps its original place in the
    // teardown order.
    if (!_locals[index]) _localOrder.push_back(index);
    _locals[index] = std::move(slot);
    return *_locals[index];
}

void Device::ResetLocal(std::size_t index) {
    if (index >= _locals.size() || !_locals[index]) return;
    // The slot is emptied and dropped from the order before its content is destroyed, so a
    // destructor that looks here finds nothing.
    auto slot = std::move(_locals[index]);
    std::erase(_localOrder, index);
    slot.reset();
}

// ---- the frame ---------------------------------------------------------------------------------

void Device::Step() { Step(_clock->NextDelta()); }

void Device::Run(double seconds) {
    double start = _time.UnscaledTime();
    // Runs at least one frame, even for zero seconds. The small tolerance absorbs rounding: an
    // elapsed 0.9999999999 counts as 1 second and adds no extra frame.
    do {
        Step();
    } while (_time.UnscaledTime() - start + 1e-9 < seconds);
}

void Device::Step(double delta) {
    // A nested step would walk the lists and empty the destroy queue in the middle of the outer
    // frame.
    if (_inFrame) {
        _log.Error("Device::Step called from inside a frame; ignored");
        return;
    }
    Scope scope(*this);
    _inFrame = true;

    _time.Advance(delta);
    RaiseHooks(FramePhase::AfterClock);

    RunPendingStarts();
    // Runs as many fixed steps as the time calls for, possibly none. Tasks waiting for a fixed
    // step resume inside that step, after the FixedUpdate hooks.
    while (_time.BeginFixedStep()) {
        RunStartedHook(&Behaviour::FixedUpdate, "FixedUpdate");
        _tasks->Pass(WaitPhase::FixedStep);
        _time.EndFixedStep();
    }

    // A fixed step may have enabled more behaviours, so starts are handled again before the
    // updates.
    RunPendingStarts();
    RunUpdates();
    RaiseHooks(FramePhase::AfterUpdate);

    _tasks->Pass(WaitPhase::Update);

    RunStartedHook(&Behaviour::LateUpdate, "LateUpdate");
    RaiseHooks(FramePhase::AfterLateUpdate);
    _tasks->Pass(WaitPhase::EndOfFrame);

    // Objects passed to Destroy live until here, so the hooks above can still use them. Compaction
    // follows the destruction and the scene change, when no loop walks the lists by index.
    ProcessDestroyQueue();
    _scenes->ApplyPending();
    Compact();
    RaiseHooks(FramePhase::FrameEnd);
    _inFrame = false;
}

Subscription Device::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return _hooks[static_cast<std::size_t>(phase)].Add(std::move(hook));
}

void Device::RaiseHooks(FramePhase phase) {
    auto& hooks = _hooks[static_cast<std::size_t>(phase)];
    if (!hooks.HasListeners()) return;
    hooks.RaiseGuarded([this](std::exception_ptr error) { LogException("a frame hook", error); });
}

void Device::LogException(std::string_view where, std::exception_ptr error) {
    _log.Error("Exception in " + std::string(where) + ": " + ExceptionText(error));
}

void Device::Call(Behaviour& b, void (Behaviour::*hook)(), const char* hookName) {
    // Calling through the member pointer still dispatches virtually, so the override runs.
    // Catching everything here keeps one failing hook from stopping the others.
    try {
        (b.*hook)();
    } catch (...) {
        LogException(std::string(hookName) + " of '" + b.GetGameObject().Name() + "'", std::current_exception());
    }
}

void Device::RunStart(Behaviour& b) {
    // BeginStart marks the behaviour as started before the call, so Start runs once even if it
    // throws.
    if (b._life.BeginStart()) Call(b, &Behaviour::Start, "Start");
}

void Device::RunPendingStarts() {
    if (!_startsPending) return;
    // Cleared before the loop, so a behaviour enabled by one of these Start hooks raises the flag
    // again for the next pass.
    _startsPending = false;
    // The count is fixed up front: behaviours added by a hook wait for a later pass. The list can
    // grow meanwhile but does not shrink, as compaction is held back during a frame.
    std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (b && b->_life.IsEnabledNow()) RunStart(*b);
    }
}

void Device::RunStartedHook(void (Behaviour::*hook)(), const char* hookName) {
    std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        // Behaviours without their Start are skipped, so one added during the updates gets its
        // first LateUpdate in the next frame.
        if (b && b->_life.IsEnabledNow() && b->_life.Started()) Call(*b, hook, hookName);
    }
}

void Device::RunUpdates() {
    std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        if (!b || !b->_life.IsEnabledNow()) continue;
        // Catches a behaviour enabled earlier in this same pass, so that Start still precedes its
        // first Update.
        if (!b->_life.Started()) {
            RunStart(*b);
            // Start may have destroyed or disabled it. The slot is compared first because b must
            // not be read once it is gone.
            if (_behaviours[i] != b || !b->_life.IsEnabledNow()) continue;
        }
        Call(*b, &Behaviour::Update, "Update");
    }
}

void Device::Quit() {
    Scope scope(*this);
    // Blocks compaction while the loop below walks the list by index.
    ++_busy;
    std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _behaviours[i];
        // Disabled behaviours are told as well, provided they were awoken and their object is
        // active.
        if (b && b->_life.Awoken() && b->GetGameObject()._activeInHierarchy) {
            Call(*b, &Behaviour::OnApplicationQuit, "OnApplicationQuit");
        }
    }
    --_busy;
    if (!_dataDir.empty()) _prefs->Save();
    _quit = true;
}

// ---- objects -----------------------------------------------------------------------------------

GameObject* Device::CreateObjectWith(std::unique_ptr<Transform> transform, std::string name, GameObject* parent) {
    if (!transform) transform = std::make_unique<Transform>();
    if (parent && &parent->GetDevice() != this) {
        _log.Error("Object '" + name + "' cannot be made under an object of another device; it is made as a root");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(transform), std::move(name)));
    GameObject* raw = object.get();
    // The slot is the object's index in the list; destruction uses it to find the entry, and
    // Compact keeps it up to date.
    raw->_slot = _objects.size();
    raw->_sceneHandle = _scenes->BuildingHandle();
    _objects.push_back(std::move(object));
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(raw);
        // Under an inactive parent the object starts inactive, so behaviours attached to it do not
        // awake yet.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
    }
    return raw;
}

std::vector<GameObject*> Device::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects) {
        // Objects queued by Destroy are still listed until the frame ends; only those whose
        // destruction has begun are left out.
        if (o && !o->_parent && !o->_destroying) roots.push_back(o.get());
    }
    return roots;
}

std::size_t Device::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o && !o->_destroying; }));
}

GameObject* Device::FindObject(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : _objects) {
        if (!o || o->_destroying || !o->_activeInHierarchy || o->_name != first) continue;
        // A plain name matches an active object at any depth. With "Car/Wheel" the first part must
        // be a root, and the search goes on to the next root named Car if this one has no active
        // Wheel.
        if (slash == std::string_view::npos) return o.get();
        if (o->_parent) continue;
        GameObject* found = o->FindChild(nameOrPath.substr(slash + 1));
        if (found && found->_activeInHierarchy) return found;
    }
    return nullptr;
}

void Device::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Scope scope(*this);
    Component* raw = component.get();
    // Set before activation, because Awake may already ask for the object or the device.
    raw->_gameObject = &object;
    object._components.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->_slot = _behaviours.size();
        _behaviours.push_back(b);
        // On an inactive object nothing runs now; RefreshActive activates the behaviour when the
        // object becomes active.
        if (object._activeInHierarchy && !object._destroying) Activate(*b);
    }
}

void Device::Activate(Behaviour& b) {
    GameObject& object = b.GetGameObject();
    if (b._life.Destroyed() || !object._activeInHierarchy || object._destroying) return;
    if (_awakeBatchDepth > 0) {
        // Queue answers true once, so repeated activations in a batch leave a single entry.
        if (b._life.Queue()) _awakeQueue.emplace_back(&b);
        return;
    }
    // Serves first activation and later ones alike: BeginAwake is true only the first time, after
    // which just OnEnable can be due. A behaviour wished disabled still gets Awake.
    if (b._life.BeginAwake()) Call(b, &Behaviour::Awake, "Awake");
    // Awake may have deactivated or destroyed it.
    if (object._activeInHierarchy && !object._destroying && b._life.BeginEnable()) {
        Call(b, &Behaviour::OnEnable, "OnEnable");
        // Start is not called here; the flag makes the next RunPendingStarts look for it.
        if (!b._life.Started()) _startsPending = true;
    }
}

void Device::Deactivate(Behaviour& b) {
    Ref<Behaviour> alive(&b);
    RunOnDisable(b);
    // OnDisable may have destroyed the behaviour, so the reference is checked before its address
    // is used again.
    if (alive) _tasks->StopOwnedBy(&b);
}

void Device::RunOnDisable(Behaviour& b) {
    // Does not touch tasks: disabling a behaviour leaves them running, while deactivating its
    // object stops them through Deactivate.
    if (b._life.EndEnable()) Call(b, &Behaviour::OnDisable, "OnDisable");
}

bool Device::RunOnDestroy(Behaviour& b) {
    if (b._life.Destroyed()) return false;
    // A hook may destroy it (or its object) at once; past that point b is gone.
    Ref<Behaviour> alive(&b);
    Deactivate(b);
    // OnDisable may have led to a nested destruction that already finished the job. True is
    // returned only if the behaviour still exists and this call ended its life, so callers may
    // then clear its slot.
    if (!alive || b._life.Destroyed()) return false;
    // End sets the final stage before the hook runs, so destroying it again from OnDestroy does
    // nothing. A behaviour that never awoke gets no OnDestroy.
    if (b._life.End()) Call(b, &Behaviour::OnDestroy, "OnDestroy");
    if (!alive) return false;
    _tasks->StopOwnedBy(&b);
    return true;
}

Device::AwakeBatch::AwakeBatch(Device& device) : _device(device) { ++_device._awakeBatchDepth; }

Device::AwakeBatch::~AwakeBatch() {
    // Batches nest, and only the outermost delivers the queue. The depth drops first, otherwise
    // Activate would queue everything again.
    if (--_device._awakeBatchDepth > 0) return;
    Scope scope(_device);
    // Taken out before any hook runs, since an Awake may open a batch of its own and fill the
    // member queue.
    std::vector<Ref<Behaviour>> queue = std::move(_device._awakeQueue);
    _device._awakeQueue.clear();
    for (auto& ref : queue) {
        if (Behaviour* b = ref.Get()) {
            // Cleared first, so a later batch can queue the behaviour again.
            b->_life.Unqueue();
            _device.Activate(*b);
        }
    }
}

void Device::SetActive(GameObject& object, bool active) {
    if (object._activeSelf == active || object._destroying) return;
    Scope scope(*this);
    object._activeSelf = active;
    RefreshActive(object);
}

void Device::RefreshActive(GameObject& object) {
    // Flags of the whole subtree first, so hooks see a settled hierarchy; then hooks, parents first.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An object is active when its own flag is set and its parent is active in the hierarchy.
        bool now = o->_activeSelf && (!o->_parent || o->_parent->_activeInHierarchy);
        // If the effective state is unchanged, nothing below can change either, so the subtree is
        // skipped. Turning on a parent therefore does not reach the children of an object that is
        // itself off.
        if (now == o->_activeInHierarchy) continue;
        o->_activeInHierarchy = now;
        changed.push_back(o);
        for (std::size_t i = o->_children.size(); i-- > 0;) stack.push_back(o->_children[i]);
    }
    // References are gathered before any hook runs, because hooks may destroy objects or alter the
    // component lists.
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* o : changed) {
        for (auto& c : o->_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
    }
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        // The flag is read afresh, as an earlier hook may have switched the object again.
        if (b->GetGameObject()._activeInHierarchy) {
            Activate(*b);
        } else {
            Deactivate(*b);
        }
    }
}

void Device::SetEnabled(Behaviour& b, bool enabled) {
    if (!b._life.SetWantsEnabled(enabled)) return;
    Scope scope(*this);
    if (enabled) {
        // One not awoken yet only records the wish; Activate reads it when the object becomes
        // active.
        if (b._life.Awoken()) Activate(b);
    } else {
        RunOnDisable(b);
    }
}

void Device::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    if (object._parent == parent || object._destroying) return;
    if (parent) {
        if (&parent->GetDevice() != this) {
            _log.Error("'" + object._name + "' cannot be moved under an object of another device");
            return;
        }
        // Walks from the new parent up to its root; meeting the object there means the move would
        // make a cycle.
        for (GameObject* p = parent; p; p = p->_parent) {
            if (p == &object) {
                _log.Error("'" + object._name + "' cannot be moved under itself or its own child");
                return;
            }
        }
    }
    Transform& t = *object._transform;
    // World values are read before the links change, since they depend on the old parent.
    Vec3 position = t.Position();
    Quaternion rotation = t.Rotation();
    Vec3 scale = t.LossyScale();
    if (object._parent) std::erase(object._parent->_children, &object);
    object._parent = parent;
    if (parent) parent->_children.push_back(&object);
    if (worldPositionStays) {
        t.SetPosition(position);
        t.SetRotation(rotation);
        Vec3 parentScale = parent ? parent->_transform->LossyScale() : Vec3::One();
        // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5. With a parent
        // scale of zero the world value is used as it is.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        t.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    Scope scope(*this);
    // The new parent may differ in activity, which can awake or deactivate the moved subtree.
    RefreshActive(object);
}

void Device::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        // A component stands for the object it is attached to.
        if (auto* c = dynamic_cast<Component*>(object)) go = &c->GetGameObject();
    }
    if (!go) return;
    if (go->_device != this) return go->_device->DontDestroyOnLoad(go);
    if (go->_parent) {
        _log.Warning("DontDestroyOnLoad only keeps root objects; '" + go->_name + "' is not one");
        return;
    }
    // Only roots carry the mark, because a scene load picks roots and each takes its children
    // along.
    go->_keepAcrossLoads = true;
}

// ---- destruction -------------------------------------------------------------------------------

Device* Device::OwnerOf(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) return go->_device;
    // An unattached component has no device; callers then handle it themselves.
    if (auto* c = dynamic_cast<Component*>(object)) return c->_gameObject ? c->_gameObject->_device : nullptr;
    return nullptr;
}

void Device::Destroy(Object* object) {
    // The mark makes a second Destroy of the same object do nothing.
    if (!object || object->_pendingDestroy) return;
    Device* owner = OwnerOf(object);
    if (owner && owner != this) return owner->Destroy(object);
    if (dynamic_cast<Transform*>(object)) {
        _log.Error("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    object->_pendingDestroy = true;
    // Queued as a reference, so an object destroyed by other means before the queue is processed
    // is skipped.
    _destroyQueue.emplace_back(object);
}

void Device::DestroyImmediate(Object* object) {
    if (!object) return;
    Device* owner = OwnerOf(object);
    if (owner && owner != this) return owner->DestroyImmediate(object);
    if (dynamic_cast<Transform*>(object)) {
        _log.Error("A Transform cannot be destroyed on its own; destroy its object");
        return;
    }
    Scope scope(*this);
    DestroyNow(object);
    // Lists are compacted only when nobody walks them by index.
    if (!_inFrame && _busy == 0) Compact();
}

void Device::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

void Device::ProcessDestroyQueue() {
    // Hooks of what goes may destroy more; those go in this frame too.
    while (!_destroyQueue.empty()) {
        // Swapping lets hooks add to the queue without disturbing the batch being walked; the
        // outer loop then takes the additions.
        _destroyBatch.swap(_destroyQueue);
        for (auto& ref : _destroyBatch) {
            if (Object* o = ref.Get()) DestroyNow(o);
        }
        _destroyBatch.clear();
    }
}

void Device::DestroyObjectNow(GameObject& root) {
    if (root._destroying) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->_destroying) continue;
        o->_destroying = true;
        o->_pendingDestroy = true;
        subtree.push_back(o);
        for (std::size_t i = o->_children.size(); i-- > 0;) stack.push_back(o->_children[i]);
    }
    // The objects are inactive from here on: nothing added to them now awakes.
    for (GameObject* o : subtree) o->_activeInHierarchy = false;
    auto eachBehaviour = [&](auto&& fn) {
        for (GameObject* o : subtree) {
            // Indexing with a fresh size copes with a hook that adds a component, which could
            // invalidate iterators.
            for (std::size_t i = 0; i < o->_components.size(); ++i) {
                if (auto* b = dynamic_cast<Behaviour*>(o->_components[i].get())) fn(*b);
            }
        }
    };
    // Every OnDisable of the subtree before any OnDestroy.
    eachBehaviour([&](Behaviour& b) { Deactivate(b); });
    // Deactivate runs again inside RunOnDestroy, but EndEnable now answers false, so OnDisable is
    // not repeated.
    eachBehaviour([&](Behaviour& b) { RunOnDestroy(b); });

    if (root._parent) std::erase(root._parent->_children, &root);
    root._parent = nullptr;
    // Parents were collected before their children, so going backwards frees children first.
    for (std::size_t i = subtree.size(); i-- > 0;) {
        GameObject* o = subtree[i];
        for (auto& c : o->_components) {
            // The entry is nulled rather than erased, so indices held by a running loop stay valid
            // until Compact.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) _behaviours[b->_slot] = nullptr;
            c->ClearAnchor();
        }
        o->ClearAnchor();
        o->_children.clear();
        _needsCompact = true;
        _objects[o->_slot].reset();
    }
}

void Device::DestroyComponentNow(Component& component) {
    GameObject& object = component.GetGameObject();
    // An object being destroyed disposes of its own components, and its transform lasts as long as
    // it does.
    if (object._destroying || &component == object._transform) return;
    Ref<Component> keep(&component);
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        // False means the behaviour is gone or its destruction was already under way, so nothing
        // is left to do here.
        if (!RunOnDestroy(*b)) return;
        if (!keep) return;  // its object went in the meantime
        _behaviours[b->_slot] = nullptr;
        _needsCompact = true;
    }
    component.ClearAnchor();
    auto& list = object._components;
    // Searched after the hooks, which may have changed the list; erasing the entry frees the
    // component.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Device::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::size_t out = 0;
    // Moves survivors down in their existing order and rewrites their slots: with entries A,
    // empty, C, the last moves to index 1 and the size becomes 2.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i]) continue;
        if (out != i) _objects[out] = std::move(_objects[i]);
        _objects[out]->_slot = out;
        ++out;
    }
    _objects.resize(out);
    out = 0;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        if (!_behaviours[i]) continue;
        _behaviours[out] = _behaviours[i];
        _behaviours[out]->_slot = out;
        ++out;
    }
    _behaviours.resize(out);
}

void Device::DestroyAllForSceneLoad() {
    // The size is read again each time, so roots made by OnDestroy hooks are destroyed too unless
    // marked to be kept.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* o = _objects[i].get();
        if (o && !o->_parent && !o->_keepAcrossLoads && !o->_destroying) DestroyObjectNow(*o);
    }
    // Whatever those hooks queued goes now, instead of waiting for the next frame's end.
    ProcessDestroyQueue();
}

// ---- tasks -------------------------------------------------------------------------------------

TaskHandle Device::StartTask(Task task) {
    Scope scope(*this);
    // With no owner, the task is not tied to any behaviour's deactivation or destruction.
    return _tasks->Start(std::move(task), nullptr);
}

TaskHandle Device::StartTaskFor(Behaviour& owner, Task task) {
    Scope scope(*this);
    GameObject& object = owner.GetGameObject();
    // The enabled state is not tested, so a disabled behaviour on an active object can start
    // tasks. The life check refuses one started from OnDestroy.
    if (!object._activeInHierarchy || owner._life.Destroyed()) {
        _log.Error("A task cannot start on '" + object._name + "': the object is inactive");
        return {};
    }
    return _tasks->Start(std::move(task), &owner);
}

void Device::StopTask(const TaskHandle& handle) { _tasks->Stop(handle); }

void Device::StopTasksOf(Behaviour& owner) { _tasks->StopOwnedBy(&owner); }

std::size_t Device::TaskCount() const { return _tasks->Count(); }

}  // namespace engine
