#include "sandbox/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sandbox {

namespace {

constexpr const char* kLockFile = "peer.lock";

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path file = folder / kLockFile;
    _fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) {
        throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    }
    if (flock(_fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(_fd);
        _fd = -1;
        if (reason == EWOULDBLOCK) {
            throw std::runtime_error("the data folder " + folder.string() + " is in use by another peer");
        }
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(reason));
    }
    // Who holds it, for a person looking; the lock itself is what counts.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(_fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(_fd, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) {
        close(_fd);
    }
}

}  // namespace sandbox
