/*
 * Runs a server library's connection jobs on a bounded set of workers and cuts off clients that
 * are too slow to send a request. Each job arrives as a bare function, so enqueue looks up the
 * newly accepted socket among the process's descriptors and keeps a duplicate of it. A worker
 * publishes that connection in thread-local pointers while the job runs, and RequestRead,
 * AnswerWritten and Linger act on it. The watchdog thread shuts down connections whose reading
 * deadline has passed. The queue, the connection map and the deadlines are shared under _mutex.
 */
#include "sandbox/ConnectionPool.h"

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace sandbox {

namespace {

// In host byte order. -1 stands for other address families and equals no real port.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

}  // namespace

// Set only while a worker runs a job. On other threads, or for a job without a connection, they
// stay null or hold no connection, and the static calls return at once.
thread_local ConnectionPool* ConnectionPool::_currentPool = nullptr;
thread_local ConnectionPool::Connection* ConnectionPool::_currentConnection = nullptr;

ConnectionPool::ConnectionPool(int port, HttpLimits limits) : _port(port), _limits(limits) {
    // With no worker allowed, queued jobs would never run.
    if (_limits.maxWorkers == 0) {
        _limits.maxWorkers = 1;
    }
    // Started in the body, when the members the thread uses have been initialised.
    _watchdog = std::thread([this] { Watch(); });
}

ConnectionPool::~ConnectionPool() { shutdown(); }

// Call with _mutex held, as it reads _connections. Returns null when no new connection on this
// port is found.
std::shared_ptr<ConnectionPool::Connection> ConnectionPool::FindAccepted() const {
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Connection> found;
    const int listing = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor opened for this listing.
        if (end == entry->d_name || *end != '\0' || fd == listing) {
            continue;
        }
        struct stat info {};
        // A socket's inode identifies it whatever its descriptor number, so connections already in
        // the map are passed over, the pool's duplicates included.
        if (fstat(static_cast<int>(fd), &info) != 0 || !S_ISSOCK(info.st_mode) || _connections.contains(info.st_ino)) {
            continue;
        }
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            PortOf(address) != _port) {
            continue;
        }
        size = sizeof address;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            continue;  // the listening socket
        }
        // The duplicate keeps the socket, and so its inode, alive until the worker closes it. A
        // shutdown on the duplicate acts on the connection itself.
        const int copy = fcntl(static_cast<int>(fd), F_DUPFD_CLOEXEC, 0);
        struct stat copied {};
        if (copy < 0 || fstat(copy, &copied) != 0 || copied.st_ino != info.st_ino) {
            if (copy >= 0) {
                close(copy);  // closed and reused by another thread meanwhile: not ours
            }
            continue;
        }
        found = std::make_shared<Connection>();
        found->fd = copy;
        found->inode = info.st_ino;
        break;
    }
    closedir(dir);
    return found;
}

void ConnectionPool::enqueue(std::function<void()> fn) {
    std::lock_guard lock(_mutex);
    std::shared_ptr<Connection> connection = FindAccepted();
    // Without a connection the job still runs, but no deadline guards it.
    if (connection != nullptr) {
        int on = 1;
        setsockopt(connection->fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        _connections.emplace(connection->inode, connection);
        Arm(*connection);
    }
    _jobs.push_back({std::move(fn), std::move(connection)});
    // The queue already counts this job, and _idle still counts workers that were notified but
    // have not woken. With one idle worker, a first job starts no thread; a second one arriving
    // before it wakes makes 2 > 1 and does.
    if (_jobs.size() > _idle && _workers.size() < _limits.maxWorkers) {
        _workers.emplace_back([this] { Work(); });
    }
    _jobsReady.notify_one();
}

// Call with _mutex held. The watchdog is woken only for a deadline earlier than the one it sleeps
// towards: if it sleeps until second 10, a deadline at 15 can wait, because the next pass finds
// it.
void ConnectionPool::Arm(Connection& connection) {
    connection.reading = true;
    connection.deadline = Clock::now() + _limits.requestDeadline;
    if (connection.deadline < _watchedUntil) {
        _deadlinesChanged.notify_one();
    }
}

void ConnectionPool::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        ++_idle;
        _jobsReady.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        --_idle;
        // The wait ends with an empty queue only when stopping, so jobs already queued are still
        // run before a worker exits.
        if (_jobs.empty()) {
            return;
        }
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // The job must run unlocked: RequestRead and AnswerWritten take _mutex themselves, and
        // other workers need it.
        lock.unlock();

        _currentPool = this;
        _currentConnection = job.connection.get();
        try {
            job.fn();
        } catch (...) {
            // The library answers a failing handler itself; nothing else may end a worker.
        }
        _currentPool = nullptr;
        _currentConnection = nullptr;

        lock.lock();
        if (job.connection != nullptr) {
            // Erased and closed under one lock, so the watchdog cannot shut down a descriptor
            // number that has since been reused.
            _connections.erase(job.connection->inode);
            close(job.connection->fd);
        }
    }
}

// Holds _mutex except while waiting, so no deadline can change between the scan and the wait.
void ConnectionPool::Watch() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        const auto now = Clock::now();
        auto next = Clock::time_point::max();
        for (auto& [inode, connection] : _connections) {
            if (!connection->reading) {
                continue;
            }
            if (connection->deadline <= now) {
                // The worker's pending read returns at once and the library drops the connection.
                ::shutdown(connection->fd, SHUT_RDWR);
                // Keeps the following passes from handling this connection again.
                connection->reading = false;
            } else if (connection->deadline < next) {
                next = connection->deadline;
            }
        }
        // Tells Arm how long the watchdog will sleep. The maximum means no deadline is pending, so
        // the next one armed wakes it.
        _watchedUntil = next;
        if (next == Clock::time_point::max()) {
            _deadlinesChanged.wait(lock);
        } else {
            _deadlinesChanged.wait_until(lock, next);
        }
    }
}

// Queued and running jobs are finished before this returns. A second call, such as the
// destructor's after an explicit one, returns early.
void ConnectionPool::shutdown() {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return;
        }
        _stopping = true;
        // Rather than wait for their time-outs.
        for (auto& [inode, connection] : _connections) {
            // Connections whose request is already being answered are left alone, so their answers
            // can still go out.
            if (connection->reading) {
                ::shutdown(connection->fd, SHUT_RDWR);
            }
        }
    }
    _jobsReady.notify_all();
    _deadlinesChanged.notify_all();
    // Joined without the lock, because the workers need it to finish their jobs.
    for (auto& worker : _workers) {
        worker.join();
    }
    _watchdog.join();
}

// Stops the deadline once the request is in, so that a handler may take longer than
// requestDeadline. The watchdog is not woken; it finds nothing due at the old time.
void ConnectionPool::RequestRead() {
    if (_currentConnection == nullptr) {
        return;
    }
    std::lock_guard lock(_currentPool->_mutex);
    _currentConnection->reading = false;
}

// Starts a fresh deadline for the next request on the same connection.
void ConnectionPool::AnswerWritten() {
    if (_currentConnection == nullptr) {
        return;
    }
    std::lock_guard lock(_currentPool->_mutex);
    _currentPool->Arm(*_currentConnection);
}

}  // namespace sandbox

namespace sandbox {

// Ends the sending side, then reads and discards what the client still sends. Closing a socket
// with unread input can make TCP reset the connection, and the client might then lose the end of
// the answer.
void ConnectionPool::Linger(std::chrono::milliseconds patience) {
    if (_currentConnection == nullptr) {
        return;
    }
    const int fd = _currentConnection->fd;
    ::shutdown(fd, SHUT_WR);
    const auto until = Clock::now() + patience;
    char dropped[16384];
    for (;;) {
        // Counted anew each round, so patience bounds the whole wait and not each read: of 500 ms
        // with 200 used, the next poll gets at most 300.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd waiting{fd, POLLIN, 0};
        if (left <= 0 || poll(&waiting, 1, static_cast<int>(left)) <= 0) {
            return;
        }
        if (recv(fd, dropped, sizeof dropped, MSG_DONTWAIT) <= 0) {
            return;  // the client closed (or the connection broke)
        }
    }
}

}  // namespace sandbox
