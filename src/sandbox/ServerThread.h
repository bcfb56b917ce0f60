#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace sandbox {

// One cpp-httplib server serving on a thread of its own, with a start that reports a port that
// cannot be bound and a stop that always joins.
class ServerThread {
public:
    explicit ServerThread(std::unique_ptr<httplib::Server> server);
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    httplib::Server& Server() { return *_server; }

    // Binds host:port (0 for any free port) and starts serving; returns once the server
    // accepts. Throws std::runtime_error when the server cannot be set up or the port bound.
    void Start(const std::string& host, int port);
    int Port() const { return _port; }
    void Stop();

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _finished{false};
    int _port = 0;
};

} // namespace sandbox
