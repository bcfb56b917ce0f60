#pragma once

// The local platform peer in-process on free loopback ports, with a data folder of its own and the
// client settings file written beside it: what every test that talks to a real peer starts from.
// Options the peer starts with (its clock, the room server its game records name...) are set
// through the Configure hook; client devices on it are support::ClientDevice.

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/PlatformServer.h"
#include "sandbox/rules/Accounts.h"
#include "support/TempFolder.h"

namespace support {

class LocalPeer {
public:
    // Sees each call of a watched operation with the handler it would have gone to; a reply
    // answers in its place. It may also block, to hold the reply back.
    using Hook = std::function<std::optional<sandbox::Reply>(const sandbox::Call&, const sandbox::Handler& real)>;
    // Given the user id of a session poll and its number among that user's polls (from 1).
    using PollOverride = std::function<std::optional<sandbox::Reply>(const std::string& userId, int poll)>;
    // Changes the peer's options (clock, announced version, room server...) before it starts.
    using Configure = std::function<void(sandbox::PlatformOptions&)>;

    static constexpr const char* kPassword = "secret-pw1";

    explicit LocalPeer(const Configure& configure = nullptr) : _server(Options(_folder.Path(), configure)) {
        _server.Start();
        Watch(sandbox::kGamesMetadataService, "GetSessionData",
              [this](const sandbox::Call& call, const sandbox::Handler&) {
                  PollOverride override;
                  {
                      std::lock_guard lock(_mutex);
                      override = _pollOverride;
                  }
                  if (!override) return std::optional<sandbox::Reply>();
                  return override(call.userId, CallsBy(sandbox::kGamesMetadataService, "GetSessionData", call.userId));
              });
    }
    LocalPeer(const LocalPeer&) = delete;
    LocalPeer& operator=(const LocalPeer&) = delete;

    sandbox::PlatformServer& Server() { return _server; }
    const std::filesystem::path& Folder() const { return _folder.Path(); }
    std::filesystem::path SettingsFile() const { return _folder.Path() / "settings.json"; }
    // The data folder of a client device of that name.
    std::filesystem::path DeviceFolder(const std::string& name) const { return _folder.Path() / "devices" / name; }

    // A user signed up directly in the peer's accounts; its id.
    std::string AddUser(const std::string& name, const std::string& country = "IL") {
        return _server.Accounts().AddUser(name, kPassword, name + "@example.com", country);
    }

    // Counts the calls of an operation, also by the user id they carry; a hook, when given, comes
    // in front of what was there. The count stays valid while the peer runs.
    std::atomic<int>& Watch(const std::string& service, const std::string& operation, Hook hook = nullptr) {
        const std::string key = service + "/" + operation;
        std::lock_guard lock(_mutex);
        Watched& watched = _watched[key];
        if (!watched.inner) watched.inner = _server.Routes().Find(service, operation);
        if (!watched.inner) throw std::logic_error("the peer has no operation " + key);
        if (hook) {
            watched.inner = [hook = std::move(hook), real = watched.inner](const sandbox::Call& call) {
                if (std::optional<sandbox::Reply> reply = hook(call, real)) return *reply;
                return real(call);
            };
        }
        _server.Route(service, operation, [this, key, inner = watched.inner](const sandbox::Call& call) {
            {
                std::lock_guard lock(_mutex);
                Watched& seen = _watched[key];
                ++seen.count;
                seen.users.push_back(call.userId);
            }
            return inner(call);
        });
        return watched.count;
    }
    int CallsBy(const std::string& service, const std::string& operation, const std::string& userId) {
        std::lock_guard lock(_mutex);
        const std::vector<std::string>& users = _watched[service + "/" + operation].users;
        return static_cast<int>(std::count(users.begin(), users.end(), userId));
    }

    // The session polls that carried this user id.
    int PollsOf(const std::string& userId) { return CallsBy(sandbox::kGamesMetadataService, "GetSessionData", userId); }
    void OverridePolls(PollOverride override) {
        std::lock_guard lock(_mutex);
        _pollOverride = std::move(override);
    }

private:
    struct Watched {
        sandbox::Handler inner;  // the hooks in front of the peer's own handler
        std::atomic<int> count{0};
        std::vector<std::string> users;  // user id header of each call
    };

    static sandbox::PlatformOptions Options(const std::filesystem::path& folder, const Configure& configure) {
        sandbox::PlatformOptions options;
        options.dataDir = folder / "peer";
        options.settingsFile = folder / "settings.json";
        options.ports = {0, 0, 0, 0, 0};
        if (configure) configure(options);
        return options;
    }

    TempFolder _folder{"velmora-peer"};
    // Before the server: its threads count into these until it stops.
    std::mutex _mutex;
    std::map<std::string, Watched> _watched;
    PollOverride _pollOverride;
    sandbox::PlatformServer _server;
};

}  // namespace support
