#pragma once

#include <httplib.h>

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sandbox/HttpLimits.h"

namespace sandbox {

// The workers of one httplib server, started as connections need them, and a watch over its
// connections: each request must have been read whole by a deadline (the library's own time-out is
// per read, so a client trickling a byte at a time would hold a worker forever), accepted sockets
// get TCP_NODELAY (a small answer written in two pieces otherwise waits for the client's delayed
// acknowledgement).
//
// The library hands over an accepted socket only inside an opaque job, so the pool recognises it
// among the process's descriptors as the one connected socket on the server's port it does not
// know yet, and keeps a duplicate of it: shutting that down ends the connection without any risk of
// touching a descriptor number that has since been reused.
class ConnectionPool : public httplib::TaskQueue {
public:
    ConnectionPool(int port, HttpLimits limits);
    ~ConnectionPool() override;
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    void enqueue(std::function<void()> fn) override;
    // Ends the connections that wait for a request, lets the others finish and joins every thread.
    void shutdown() override;

    // Both are called on the worker serving a connection, and do nothing on any other thread.
    // The request has been read whole: its handler may take its time.
    static void RequestRead();
    // The answer has been written and the next request's deadline starts.
    static void AnswerWritten();
    // The answer has been written and the connection is to end: sends the end of the stream, then
    // reads and drops what the client still sends until it closes, for at most `patience`. Closing
    // with unread bytes would reset the connection, and a reset can destroy the answer before the
    // client has read it.
    static void Linger(std::chrono::milliseconds patience);

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        int fd = -1;  // the pool's duplicate
        ino_t inode = 0;
        bool reading = true;
        Clock::time_point deadline;
    };
    struct Job {
        std::function<void()> fn;
        std::shared_ptr<Connection> connection;
    };

    std::shared_ptr<Connection> FindAccepted() const;
    void Arm(Connection& connection);
    void Work();
    void Watch();

    const int _port;
    HttpLimits _limits;
    std::mutex _mutex;
    std::condition_variable _jobsReady;
    std::condition_variable _deadlinesChanged;
    std::deque<Job> _jobs;
    std::vector<std::thread> _workers;
    std::size_t _idle = 0;
    bool _stopping = false;
    std::map<ino_t, std::shared_ptr<Connection>> _connections;
    Clock::time_point _watchedUntil = Clock::time_point::max();
    std::thread _watchdog;

    static thread_local ConnectionPool* _currentPool;
    static thread_local Connection* _currentConnection;
};

}  // namespace sandbox
