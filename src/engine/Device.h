#pragma once

// One running client: its clock and time, objects, scenes, tasks, prefs, resources, settings and
// log. Several devices can live in one process; each is stepped in turn and they share no state.
// Device::Current() is the device whose frame (or callback) is running; DeviceLocal<T> gives that
// device's one T.
//
// The frame (Step):
//   1. the clock advances (Time);
//   2. FramePhase::AfterClock hooks: pick up finished web requests and room input, route input;
//   3. fixed steps: FixedUpdate, then FixedStep waits, as many times as game time calls for;
//   4. Start (once) and Update of every active behaviour, in creation order;
//      then FramePhase::AfterUpdate hooks;
//   5. tasks whose wait is over resume;
//   6. LateUpdate; FramePhase::AfterLateUpdate hooks (tweens); EndOfFrame waits;
//   7. objects marked by Destroy go (OnDisable, OnDestroy), then pending scene loads;
//      then FramePhase::FrameEnd hooks.
//
// Hooking a phase from another library, without the core knowing it:
//   engine::Subscription hook = device.AddFrameHook(engine::FramePhase::AfterClock, [&] { Pump(); });
// The hook runs every frame while the Subscription lives (keep it next to what it pumps, e.g. in
// a DeviceLocal). An exception leaving a hook is logged and the frame goes on.
//
// Work that finishes later (a web request, an asset load) is awaited by tasks through any type
// with `bool Ready()`, polled at step 5; see engine/Task.h.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#ifndef VELMORA_ASSETS_DIR
#define VELMORA_ASSETS_DIR "assets"
#endif

namespace engine {

class ManualClock;
class Prefs;
class Resources;
class Scenes;
class Settings;
class TaskScheduler;

enum class FramePhase {
    AfterClock,       // step 2
    AfterUpdate,      // end of step 4
    AfterLateUpdate,  // step 6, before end-of-frame waits
    FrameEnd,         // after step 7
};

struct DeviceOptions {
    // Shown in front of stderr log lines.
    std::string name;
    // Folder of the prefs file; empty keeps prefs in memory only.
    std::filesystem::path dataDir;
    // Root of Resources.
    std::filesystem::path assetsDir = VELMORA_ASSETS_DIR;
    // JSON settings file; empty gives no settings.
    std::filesystem::path settingsFile;
    // Null gives a ManualClock with its default step.
    std::unique_ptr<engine::Clock> clock;
    bool logToStderr = false;
};

class Device {
public:
    explicit Device(DeviceOptions options = {});
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // Stops every task, destroys every object (OnDisable, OnDestroy), then drops DeviceLocals.
    ~Device();

    // The device whose frame or callback is running (or that was made current). The first device
    // made is current until another is made current. Throws std::logic_error when there is none.
    static Device& Current();
    static Device* CurrentOrNull();
    void MakeCurrent();
    // Makes a device current for a scope, then restores the previous one.
    class Scope {
    public:
        explicit Scope(Device& device);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

    private:
        Device* _previous;
    };

    // Runs one frame with the clock's next delta.
    void Step();
    // Runs one frame of the given delta (seconds), whatever the clock.
    void Step(double delta);
    // Runs frames with the clock until seconds of unscaled time have passed (at least one frame).
    void Run(double seconds);
    bool InFrame() const { return _inFrame; }

    // Calls OnApplicationQuit on every behaviour of an active object, saves the prefs when they have
    // a folder, and marks the device as quit. Stepping stays possible (the app loop stops on HasQuit).
    void Quit();
    bool HasQuit() const { return _quit; }

    Subscription AddFrameHook(FramePhase phase, std::function<void()> hook);

    engine::Time& Time() { return _time; }
    engine::Clock& Clock() { return *_clock; }
    // The clock when it is a manual one, else null.
    ManualClock* Manual() const { return _manual; }
    void SetClock(std::unique_ptr<engine::Clock> clock);
    engine::Log& Log() { return _log; }
    engine::Prefs& Prefs() { return *_prefs; }
    engine::Settings& Settings() { return *_settings; }
    engine::Resources& Resources() { return *_resources; }
    engine::Scenes& Scenes() { return *_scenes; }
    const std::string& Name() const { return _name; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    // Objects.
    template <class TTransform = Transform>
    GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr) {
        return CreateObjectWith(std::make_unique<TTransform>(), std::move(name), parent);
    }
    GameObject* CreateObjectWith(std::unique_ptr<Transform> transform, std::string name, GameObject* parent);
    // Marks an object or component for destruction at step 7 of the frame (of the next frame when
    // asked between frames); Refs to it read empty once it has gone.
    void Destroy(Object* object);
    // Destroys now. Never call it on an object whose hook or task is running: use Destroy.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const;
    // Visits every live object in creation order without copying the list (the screen reads the
    // whole scene each frame and must not allocate for it). The visit must not create or destroy.
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const auto& o : _objects) {
            if (o && !o->_destroying) visit(*o);
        }
    }

    // First component that is a T, by object creation order (then component order); derived types
    // count. Only active objects unless includeInactive.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : _objects) {
            if (!o || o->_destroying || !(includeInactive || o->_activeInHierarchy)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& o : _objects) {
            if (!o || o->_destroying || !(includeInactive || o->_activeInHierarchy)) continue;
            o->CollectComponents(found);
        }
        return found;
    }
    // See GameObject::Find.
    GameObject* FindObject(std::string_view nameOrPath) const;

    // Tasks owned by the device itself (stopped only by StopTask or the device's end).
    TaskHandle StartTask(Task task);
    void StopTask(const TaskHandle& handle);
    std::size_t TaskCount() const;

    // Holds Awake and OnEnable of behaviours added while it lives until it ends, so a builder can
    // create objects and set their fields first; scene builds run inside one.
    class AwakeBatch {
    public:
        explicit AwakeBatch(Device& device);
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
        ~AwakeBatch();

    private:
        Device& _device;
    };

    // Storage of DeviceLocal.
    struct LocalSlot {
        virtual ~LocalSlot() = default;
    };
    LocalSlot* FindLocal(std::size_t index) const { return index < _locals.size() ? _locals[index].get() : nullptr; }
    LocalSlot& SetLocal(std::size_t index, std::unique_ptr<LocalSlot> slot);
    void ResetLocal(std::size_t index);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Scenes;
    friend class TaskScheduler;

    // Lifecycle, called by GameObject and Behaviour.
    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    TaskHandle StartTaskFor(Behaviour& owner, Task task);
    void StopTasksOf(Behaviour& owner);

    static Device* OwnerOf(Object* object);
    void RefreshActive(GameObject& object);
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    void RunOnDisable(Behaviour& behaviour);
    // OnDisable if due, then OnDestroy if it had awoken; its tasks stop. False when it had gone already.
    bool RunOnDestroy(Behaviour& behaviour);
    void DestroyNow(Object* object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void Compact();
    void DestroyAllForSceneLoad();

    void RunPendingStarts();
    void RunStart(Behaviour& b);
    void RunUpdates();
    // FixedUpdate or LateUpdate of every started, active behaviour.
    void RunStartedHook(void (Behaviour::*hook)(), const char* hookName);
    void RaiseHooks(FramePhase phase);
    void Call(Behaviour& b, void (Behaviour::*hook)(), const char* hookName);
    void LogException(std::string_view where, std::exception_ptr error);

    engine::Log _log;
    std::string _name;
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Clock> _clock;
    ManualClock* _manual = nullptr;
    engine::Time _time;
    std::unique_ptr<engine::Settings> _settings;
    std::unique_ptr<engine::Prefs> _prefs;
    std::unique_ptr<engine::Resources> _resources;
    std::array<Event<>, 4> _hooks;

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null where destroyed
    std::vector<Behaviour*> _behaviours;                // creation order; null where destroyed
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Object>> _destroyBatch;
    std::vector<Ref<Behaviour>> _awakeQueue;
    int _awakeBatchDepth = 0;
    int _busy = 0;  // walking _objects or _behaviours outside a frame
    bool _startsPending = false;
    bool _needsCompact = false;
    bool _inFrame = false;
    bool _quit = false;

    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<engine::Scenes> _scenes;
    std::vector<std::unique_ptr<LocalSlot>> _locals;
    std::vector<std::size_t> _localOrder;  // creation order, dropped in reverse
};

// Free forms on the current device.
inline void Destroy(Object* object) { Device::Current().Destroy(object); }
inline void DestroyImmediate(Object* object) { Device::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(Object* object) { Device::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Device::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Device::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
