#pragma once

#include <filesystem>

namespace sandbox {

// Holds the data folder for one peer: an exclusive lock on a file in it, taken at construction and
// given up by the destructor. The lock goes with the process, so a peer that crashed leaves
// nothing behind that blocks the next start.
class DataFolderLock {
public:
    // Makes the folder when it is missing. Throws std::runtime_error when another peer holds it or
    // the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int _fd = -1;
};

}  // namespace sandbox
