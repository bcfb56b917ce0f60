/*
 * Turns object paths and screen points into input queued on the device's EventSystem, then steps
 * the device so that the input is handled. A path is split at its slashes and matched depth first
 * from each root object; the object found gives a centre point, which feeds the pointer calls.
 * Queued input has no effect until a frame runs, so each action follows its queue calls with Step,
 * and a press and its release go into separate frames.
 */
#include "engine/ui/Driver.h"

#include <vector>

#include "engine/Device.h"
#include "engine/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// The parts are views into path, so its characters must outlive them. There is at least one part,
// and empty ones are kept: "A//B" gives "A", "" and "B".
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

bool Usable(const GameObject& object, bool includeInactive) {
    return !object.IsPendingDestroy() && (includeInactive || object.ActiveInHierarchy());
}

// The rest of the path below node; siblings of the same name are all tried.
GameObject* MatchDown(GameObject& node, const std::vector<std::string_view>& parts, std::size_t next,
                      bool includeInactive) {
    // Every part has been matched, so node is the object the whole path names.
    if (next == parts.size()) return &node;
    for (GameObject* child : node.Children()) {
        if (child->Name() != parts[next] || !Usable(*child, includeInactive)) continue;
        // A child that matches by name may still lack the rest of the path. With two children
        // called "Row" of which just the second holds "Label", "Row/Label" fails in the first and
        // goes on to the second.
        if (GameObject* found = MatchDown(*child, parts, next + 1, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* Search(GameObject& node, const std::vector<std::string_view>& parts, bool includeInactive) {
    // Passing true here prunes only objects pending destruction. Whether an inactive object may
    // match is decided separately below.
    if (!Usable(node, true)) return nullptr;
    if (node.Name() == parts.front() && Usable(node, includeInactive)) {
        if (GameObject* found = MatchDown(node, parts, 1, includeInactive)) return found;
    }
    // The path may also start deeper, even below an object that matched its first part. For "A/B"
    // in a tree A > A > B, the outer A has no child B, so the search goes on and matches from the
    // inner A.
    for (GameObject* child : node.Children()) {
        if (GameObject* found = Search(*child, parts, includeInactive)) return found;
    }
    return nullptr;
}

// The text one character at a time, as engine/Utf8.h reads it (bytes that are not UTF-8 go one
// replacement's worth at a time).
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    // Each view is cut from text itself, by the offset and byte length the reader reports, so text
    // must stay alive while the list is used.
    Utf8::ForEach(text, [&](const Utf8::Char& c, std::size_t at) { characters.push_back(text.substr(at, c.length)); });
    return characters;
}

}  // namespace

Driver::Driver(Device& device) : _device(device) {}

GameObject* Driver::Find(std::string_view path, bool includeInactive) const {
    std::vector<std::string_view> parts = Split(path);
    for (std::string_view part : parts) {
        // An empty part, as in "/A" or "A/", makes the whole lookup fail instead of matching an
        // object with an empty name.
        if (part.empty()) return nullptr;
    }
    for (GameObject* root : _device.RootObjects()) {
        if (GameObject* found = Search(*root, parts, includeInactive)) return found;
    }
    return nullptr;
}

GameObject& Driver::Get(std::string_view path, bool includeInactive) const {
    if (GameObject* found = Find(path, includeInactive)) return *found;
    std::string why = includeInactive ? "no object" : "no active object";
    // The second search runs only after a failed one, to tell a hidden object from a missing one
    // in the message.
    if (!includeInactive && Find(path, true)) why = "only an inactive object";
    throw DriverError("'" + std::string(path) + "': " + why + " has that path");
}

std::string Driver::PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Names are put in front while walking up to the root. Siblings with the same name give the
    // same path, so Find on the result may return another object.
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

Vec2 Driver::CenterOf(const GameObject& object) const {
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) throw DriverError("'" + PathOf(object) + "' is not an interface object");
    // EventSystem::Process makes the same call before it routes input, so it comes before the
    // centre is read here too.
    RectTransform::SyncRootCanvases(_device);
    Vec3 center = rect->WorldCenter();
    return {center.x, center.y};
}

void Driver::Step(int frames) {
    // The scope spans all the frames; a count of zero or less runs none.
    Device::Scope scope(_device);
    for (int i = 0; i < frames; ++i) _device.Step();
}

bool Driver::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    // With maxFrames of 3 the predicate is called up to four times: once here and once after each
    // frame.
    if (predicate()) return true;
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        if (predicate()) return true;
    }
    return false;
}

ClickResult Driver::ClickAt(Vec2 screenPoint) {
    EventSystem& events = EventSystem::Of(_device);
    events.PointerDown(screenPoint);
    Step();
    events.PointerUp(screenPoint);
    Step();
    // The frame number says the click was taken even when its object went in that frame.
    if (events.LastClickFrame() != _device.Time().FrameCount()) return {};
    return ClickResult(true, events.LastClicked());
}

ClickResult Driver::Click(std::string_view path) { return ClickAt(CenterOf(Get(path))); }

void Driver::Type(std::string_view path, std::string_view text) {
    auto& field = Get<InputField>(path);
    Click(path);
    // The click's result is not enough here: TypeText and Return reach a field only while it is
    // selected and focused.
    if (!field.IsFocused()) {
        throw DriverError("'" + std::string(path) + "' did not take focus (covered, or not interactable)");
    }
    EventSystem& events = EventSystem::Of(_device);
    for (std::string_view character : Characters(text)) {
        events.TypeText(character);
        Step();
    }
    PressKey(KeyCode::Return);
}

void Driver::PressKey(KeyCode key) {
    // TapKey also queues the release, which waits for the frame after this Step. If the same key
    // is pressed again at once, that release is handled first, so the second press still counts as
    // new.
    EventSystem::Of(_device).TapKey(key);
    Step();
}

void Driver::PressBack() { PressKey(KeyCode::Escape); }

void Driver::Drag(Vec2 from, Vec2 to, int frames) {
    // At least one move is needed, and the count is the divisor below.
    if (frames < 1) frames = 1;
    EventSystem& events = EventSystem::Of(_device);
    events.PointerDown(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames t is 0.25, 0.5, 0.75 and 1, so the last move ends at the target before the
        // release. The whole drag takes frames + 2 steps.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        events.PointerMove(from + (to - from) * t);
        Step();
    }
    events.PointerUp(to);
    Step();
}

void Driver::Drag(std::string_view path, Vec2 delta, int frames) {
    // The centre is taken once, before the press, so the pointer's route stays fixed even if the
    // object moves with the drag.
    Vec2 from = CenterOf(Get(path));
    Drag(from, from + delta, frames);
}

std::string Driver::ReadText(std::string_view path, bool includeInactive) const {
    GameObject& object = Get(path, includeInactive);
    // The field is asked first, since the search for a Text below could otherwise answer with one
    // of the field's own child texts.
    if (const auto* field = object.GetComponent<InputField>()) return field->GetText();
    if (const auto* text = object.GetComponentInChildren<Text>(true)) return text->VisibleText();
    throw DriverError("'" + std::string(path) + "' has no text");
}

bool Driver::IsShown(std::string_view path) const { return Find(path) != nullptr; }

}  // namespace engine::ui
