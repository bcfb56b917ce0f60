#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "engine/ui/KeyCode.h"

namespace engine {
class Device;
}

namespace engine::ui {

// A widget the driver was told to use is missing or cannot be used.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a click did: taken (a click handler took it) or not, and the object that took it while it
// is still there. A handler may destroy its own button (a window that closes, a scene that
// loads): the click was taken all the same. Compares with nullptr as "not taken" and with an
// object as "taken by it".
class ClickResult {
public:
    ClickResult() = default;
    ClickResult(bool taken, GameObject* object) : _taken(taken), _object(object) {}

    bool Taken() const { return _taken; }
    explicit operator bool() const { return _taken; }
    // Null when nothing took the click, or the object that took it has gone since.
    GameObject* Object() const { return _object; }

    friend bool operator==(const ClickResult& click, std::nullptr_t) { return !click._taken; }
    friend bool operator==(const ClickResult& click, const GameObject* object) {
        return click._taken && object != nullptr && click._object == object;
    }
    friend std::ostream& operator<<(std::ostream& out, const ClickResult& click) {
        if (!click._taken) return out << "not taken";
        return out << (click._object ? "taken by '" + click._object->Name() + "'" : std::string("taken, since gone"));
    }

private:
    bool _taken = false;
    GameObject* _object = nullptr;
};

// Drives a device's interface the way a person would, for tests and the demo: every action goes
// through the EventSystem's input and routing, so a blocker over a button stops the click.
//
// Paths name objects by their names from any object down, "MainWindow/Header/Balance"; a single
// name finds that object anywhere. The first match in hierarchy order wins. Only objects active in
// the hierarchy are found unless includeInactive is given.
class Driver {
public:
    explicit Driver(Device& device);

    GameObject* Find(std::string_view path, bool includeInactive = false) const;
    // As Find, throwing DriverError when there is none.
    GameObject& Get(std::string_view path, bool includeInactive = false) const;
    template <class T>
    T& Get(std::string_view path, bool includeInactive = false) const {
        GameObject& object = Get(path, includeInactive);
        T* component = object.GetComponent<T>();
        if (!component) throw DriverError("'" + PathOf(object) + "' has no such component");
        return *component;
    }

    // Presses the pointer at the widget's centre in one frame and releases it in the next. Tells
    // whether a click handler took the click and which object's; not taken when none did
    // (blocked, not interactable, nothing there). Throws when no active object has that path.
    ClickResult Click(std::string_view path);
    ClickResult ClickAt(Vec2 screenPoint);
    // Focuses the field with a click, types the text one character a frame (each accepted
    // character is one change) and ends the edit with Return. Throws when the field is missing or
    // the click did not focus it.
    void Type(std::string_view path, std::string_view text);
    // Escape down for one frame, then up.
    void PressBack();
    void PressKey(KeyCode key);
    // Presses at from, moves to to in the given number of frames (at least 1), releases.
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    // Drags starting at the widget's centre by delta.
    void Drag(std::string_view path, Vec2 delta, int frames = 10);

    void Step(int frames = 1);
    // Steps until the predicate holds, at most maxFrames frames; true when it held (it is checked
    // before the first frame too).
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames);

    // The visible text of the ui::Text on the object, or of the first one below it (a button's
    // label); an input field's text when the object is a field. Throws when there is none.
    std::string ReadText(std::string_view path, bool includeInactive = false) const;
    // Active in the hierarchy; false when not found.
    bool IsShown(std::string_view path) const;

    // Screen point at the centre of the object's rectangle.
    Vec2 CenterOf(const GameObject& object) const;
    static std::string PathOf(const GameObject& object);

private:
    Device& _device;
};

}  // namespace engine::ui
