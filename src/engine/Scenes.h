#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"

namespace engine {

class Device;

enum class LoadSceneMode { Single, Additive };

// A loaded scene: its name and a handle unique to each load on its device.
struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// A device's scenes: a registry from scene name to the builder that creates its objects, and the
// loads.
//
// A single load destroys every object not kept across loads (OnDisable, OnDestroy), raises
// SceneUnloaded for the scene it replaces, runs the builder (Awake and OnEnable of what it made
// are held until it returns), makes the scene the active one and raises SceneLoaded(scene, mode).
// An additive load only builds and raises SceneLoaded. Every load raises SceneLoaded, whoever
// asked for it. An exception from a builder or a listener is logged: what the builder made stays,
// the load completes and the other listeners are still called.
//
// LoadScene is applied at step 7 of the frame in which it is asked (of the next frame when asked
// between frames or from a load being applied, e.g. from a SceneLoaded listener). LoadSceneAsync
// is applied one frame later than that; its operation is done from then on.
class Scenes {
public:
    using Builder = std::function<void(Device&)>;

    explicit Scenes(Device& device) : _device(device) {}

    // Replaces a builder of the same name.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // False (and an error in the log) for a name that is not registered.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadPending() const { return !_pending.empty(); }

    const Scene& ActiveScene() const { return _active; }
    const std::string& ActiveSceneName() const { return _active.name; }
    // The scene whose builder is running, else the active one: where new objects belong.
    int BuildingHandle() const { return _building != 0 ? _building : _active.handle; }

    Event<const Scene&, LoadSceneMode>& SceneLoaded() { return _sceneLoaded; }
    Event<const Scene&>& SceneUnloaded() { return _sceneUnloaded; }

    // Step 7 of the device's frame.
    void ApplyPending();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::int64_t dueFrame;
        AsyncOperation operation;
    };

    bool Queue(std::string_view name, LoadSceneMode mode, int extraFrames, AsyncOperation operation);
    void Apply(Pending& load);

    Device& _device;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<Pending> _pending;
    Scene _active;
    int _building = 0;
    int _nextHandle = 0;
    bool _applying = false;
    Event<const Scene&, LoadSceneMode> _sceneLoaded;
    Event<const Scene&> _sceneUnloaded;
};

}  // namespace engine
