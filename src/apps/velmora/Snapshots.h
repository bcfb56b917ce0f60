#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/ScreenRenderer.h"

namespace engine {
class Device;
}

// Pictures of the demo's screens: a PNG of a device's screen, named by the device, the step of the
// demo (counted across all its devices, so the files sort in the order they were taken) and what
// was on it, "demo-1-003-RegistrationWindow.png". The demo takes them only when asked for a folder.
class Snapshots {
public:
    // Creates the folder; throws std::runtime_error when it cannot.
    explicit Snapshots(std::filesystem::path folder);

    // The demo's snapshots while a folder was given (see Scope), else null.
    static Snapshots* Active();
    // Takes the demo's snapshots into a folder for its own life.
    class Scope {
    public:
        explicit Scope(const std::filesystem::path& folder);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    // A snapshot of the device's screen when the demo takes snapshots; nothing otherwise.
    static void TakeIfActive(engine::Device& device, std::string_view label);
    // ", N snapshots in FOLDER" while the demo takes snapshots, else empty: the end of the summary.
    static std::string SummaryNote();

    // Draws the device's screen and writes it; the file written, or empty with the reason in the
    // device's log. Characters of the names that do not belong in a file name become '_'.
    std::filesystem::path Take(engine::Device& device, std::string_view label);

    const std::filesystem::path& Folder() const { return _folder; }
    int Count() const { return _count; }

private:
    std::filesystem::path _folder;
    engine::render::ScreenRenderer _renderer;
    int _count = 0;
};
