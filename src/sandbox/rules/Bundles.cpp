/*
 * Builds the bundles and their manifest in memory, serves them by path and counts the downloads.
 * _files and _served are keyed by path, _hashes by bundle name, and all three are guarded by
 * _mutex.
 */
#include "sandbox/rules/Bundles.h"

#include <utility>
#include <vector>

#include "sandbox/wire/BundleWriter.h"

namespace sandbox {

namespace {

const std::string kContentPath = std::string(Bundles::Game) + "/" + Bundles::ContentName;
const std::string kScenePath = std::string(Bundles::Game) + "/" + Bundles::SceneName;

}  // namespace

Bundles::Bundles() {
    std::lock_guard lock(_mutex);
    wire::BundleContents scene{SceneName,
                               {{"Assets/Scenes/BundleArcade.scene", "BundleArcade"}},
                               {{"BundleArcade/Title.txt", "Velmora Arcade"}}};
    // The scene and its hash must be in place before PublishLocked, which builds the manifest from
    // _hashes.
    _files[kScenePath] = wire::WriteBundle(scene);
    _hashes[SceneName] = wire::BundleHash(_files[kScenePath]);
    PublishLocked("Welcome to the arcade");
}

void Bundles::Publish(const std::string& greeting) {
    std::lock_guard lock(_mutex);
    PublishLocked(greeting);
}

// The caller must hold _mutex; std::mutex is not recursive, so locking again here is not allowed.
// The manifest comes last, so that it lists the new hash.
void Bundles::PublishLocked(const std::string& greeting) {
    wire::BundleContents content{ContentName, {}, {{"BundleArcade/Greeting.txt", greeting}}};
    _files[kContentPath] = wire::WriteBundle(content);
    _hashes[ContentName] = wire::BundleHash(_files[kContentPath]);
    _files["Android"] =
        wire::WriteManifest(std::vector<std::pair<std::string, std::string>>(_hashes.begin(), _hashes.end()));
}

void Bundles::ServeUnlisted(const std::string& path, std::string file) {
    std::lock_guard lock(_mutex);
    _files[path] = std::move(file);
}

void Bundles::Withdraw(const std::string& path) {
    std::lock_guard lock(_mutex);
    // _hashes and the manifest stay, so clients are still told of the bundle.
    _files.erase(path);
}

Reply Bundles::Serve(std::string_view path) const {
    std::lock_guard lock(_mutex);
    auto it = _files.find(path);
    if (it == _files.end()) {
        return Reply{404, "no such bundle\n", "text/plain"};
    }
    // Counted only after a hit, so a 404 does not add to Served.
    ++_served[std::string(path)];
    return Reply{200, it->second, "application/octet-stream"};
}

int Bundles::Served(std::string_view path) const {
    std::lock_guard lock(_mutex);
    auto it = _served.find(path);
    return it == _served.end() ? 0 : it->second;
}

std::string Bundles::HashOf(std::string_view name) const {
    std::lock_guard lock(_mutex);
    auto it = _hashes.find(name);
    return it == _hashes.end() ? std::string() : it->second;
}

}  // namespace sandbox
