#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "sandbox/RouteTable.h"

namespace sandbox {

// The scene bundles the peer publishes under "/bundles/" of its plain-HTTP port: the manifest
// "Android", and for Brixel its content bundle "Brixel/brixel" and scene bundle
// "Brixel/brixelscene", whose scene is the client's small bundle arcade. Publishing a new
// greeting makes a new content bundle and a manifest with its new hash.
class Bundles {
public:
    static constexpr const char* Game = "Brixel";
    static constexpr const char* ContentName = "brixel";
    static constexpr const char* SceneName = "brixelscene";

    Bundles();

    // Publishes a new version of the content bundle, carrying this greeting.
    void Publish(const std::string& greeting);
    // Serves other bytes at "/bundles/<path>" and leaves the manifest as it is (a broken
    // publication: the file's hash no longer matches).
    void ServeUnlisted(const std::string& path, std::string file);
    // Stops serving "/bundles/<path>" (a failed download).
    void Withdraw(const std::string& path);

    // GET "/bundles/<path>".
    Reply Serve(std::string_view path) const;
    // How many times "/bundles/<path>" was served.
    int Served(std::string_view path) const;
    // The manifest's hash of a bundle, "" for none.
    std::string HashOf(std::string_view name) const;

private:
    void PublishLocked(const std::string& greeting);

    mutable std::mutex _mutex;
    std::map<std::string, std::string, std::less<>> _files;
    std::map<std::string, std::string, std::less<>> _hashes;
    mutable std::map<std::string, int, std::less<>> _served;
};

}  // namespace sandbox
