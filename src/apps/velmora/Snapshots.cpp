/*
 * Draws a device and writes the picture as a numbered PNG while a Scope is alive. The Scope fills
 * and clears one process-wide pointer; when that is empty, TakeIfActive does nothing and
 * SummaryNote is empty, so callers need no check of their own.
 */
#include "apps/velmora/Snapshots.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/Device.h"

namespace {

// The demo is one process and one road; its snapshots are the run's, like its outbox hook.
std::unique_ptr<Snapshots>& Current() {
    static std::unique_ptr<Snapshots> current;
    return current;
}

// Letters, digits, '-' and '.' pass; anything else (a path separator above all) becomes '_'.
std::string FileSafe(std::string_view text) {
    // Cuts at 64 bytes. A dot cannot come first, so no name starts with one: "..x" becomes "_.x",
    // and "a/b c" becomes "a_b_c".
    std::string safe;
    for (char c : text.substr(0, 64)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        safe += plain || (c == '.' && !safe.empty()) ? c : '_';
    }
    return safe.empty() ? "_" : safe;
}

}  // namespace

Snapshots::Snapshots(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error || !std::filesystem::is_directory(_folder)) {
        throw std::runtime_error("cannot make the snapshot folder " + _folder.string() +
                                 (error ? ": " + error.message() : ""));
    }
}

Snapshots* Snapshots::Active() { return Current().get(); }

Snapshots::Scope::Scope(const std::filesystem::path& folder) { Current() = std::make_unique<Snapshots>(folder); }
Snapshots::Scope::~Scope() { Current().reset(); }

std::string Snapshots::SummaryNote() {
    const Snapshots* active = Active();
    if (!active) return {};
    return ", " + std::to_string(active->Count()) + " snapshots in " + active->Folder().string();
}

void Snapshots::TakeIfActive(engine::Device& device, std::string_view label) {
    if (Snapshots* snapshots = Active()) snapshots->Take(device, label);
}

std::filesystem::path Snapshots::Take(engine::Device& device, std::string_view label) {
    char step[16];
    // The number is shared by all devices of the run: a first snapshot of eve might be
    // eve-001-Ravenshot-start.png, and finn's next one starts finn-002.
    std::snprintf(step, sizeof step, "%03d", _count + 1);
    const std::filesystem::path file =
        _folder / (FileSafe(device.Name()) + "-" + step + "-" + FileSafe(label) + ".png");
    _renderer.Draw(device);
    std::string error;
    // A failed write is logged and yields an empty path instead of throwing. The count stays as it
    // was, so the next snapshot takes the same number.
    if (!_renderer.WritePng(file, &error)) {
        device.Log().Error("snapshot not taken: " + error);
        return {};
    }
    ++_count;
    return file;
}
