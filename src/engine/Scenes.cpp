/*
 * Queues scene loads and applies them at a fixed point of the device's frame. Both load calls go
 * through Queue, which stamps each load with the frame it is due; ApplyPending later picks the due
 * ones and Apply runs them in the order they were asked for. Exceptions from builders and
 * listeners end in the device log, so one failing load does not stop the next.
 */
#include "engine/Scenes.h"

#include <exception>

#include "engine/Device.h"

namespace engine {

void Scenes::Register(std::string name, Builder builder) {
    // An empty builder is ignored and leaves an earlier registration of that name in place.
    if (!builder) return;
    _builders[std::move(name)] = std::move(builder);
}

bool Scenes::Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }

std::vector<std::string> Scenes::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders) names.push_back(name);
    return names;
}

bool Scenes::LoadScene(std::string_view name, LoadSceneMode mode) { return Queue(name, mode, 0, AsyncOperation()); }

AsyncOperation Scenes::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    AsyncOperation operation;
    if (!Queue(name, mode, 1, operation)) {
        operation.Mutable().failed = true;
        operation.Mutable().done = true;
    }
    return operation;
}

bool Scenes::Queue(std::string_view name, LoadSceneMode mode, int extraFrames, AsyncOperation operation) {
    if (!Has(name)) {
        _device.Log().Error("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered");
        return false;
    }
    // Inside a frame (before its loads are applied) the load is due in this frame, else in the next.
    std::int64_t frame = _device.Time().FrameCount();
    bool thisFrame = _device.InFrame() && !_applying;
    // During frame 10, before loads are applied, LoadScene is due at 10 and LoadSceneAsync at 11;
    // from a listener in that frame's step 7 they are due at 11 and 12.
    std::int64_t due = (thisFrame ? frame : frame + 1) + extraFrames;
    _pending.push_back({std::string(name), mode, due, std::move(operation)});
    return true;
}

void Scenes::ApplyPending() {
    if (_pending.empty()) return;
    _applying = true;
    std::int64_t frame = _device.Time().FrameCount();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& load : _pending) (load.dueFrame <= frame ? due : later).push_back(std::move(load));
    // _pending must be settled before any load runs, because builders and listeners may queue
    // further loads into it.
    _pending = std::move(later);
    for (auto& load : due) Apply(load);
    _applying = false;
}

void Scenes::Apply(Pending& load) {
    auto it = _builders.find(load.name);
    if (it == _builders.end()) return;
    Builder builder = it->second;  // a builder may register scenes

    if (load.mode == LoadSceneMode::Single) {
        _device.DestroyAllForSceneLoad();
        Scene old = _active;
        if (old.IsValid()) {
            _sceneUnloaded.RaiseGuarded(
                [this](std::exception_ptr error) { _device.LogException("a scene-unloaded listener", error); }, old);
        }
    }

    Scene scene{load.name, ++_nextHandle};
    // Set before the builder runs, so the builder already sees the new scene as the active one.
    if (load.mode == LoadSceneMode::Single) _active = scene;
    {
        // The batch ends with this block, before the operation is marked done and SceneLoaded is
        // raised.
        Device::AwakeBatch batch(_device);
        int previous = _building;
        _building = scene.handle;
        try {
            builder(_device);
        } catch (...) {
            _device.LogException("the builder of scene '" + scene.name + "'", std::current_exception());
        }
        _building = previous;
    }
    // An additive load becomes the active scene only when there is none yet.
    if (!_active.IsValid()) _active = scene;
    load.operation.Mutable().done = true;
    _sceneLoaded.RaiseGuarded(
        [this](std::exception_ptr error) { _device.LogException("a scene-loaded listener", error); }, scene, load.mode);
}

}  // namespace engine
