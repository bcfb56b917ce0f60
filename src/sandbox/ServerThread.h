#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "sandbox/HttpLimits.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

// One cpp-httplib server serving on a thread of its own, with a start that reports a port that
// cannot be bound and a stop that always joins. It holds every client to the limits: bodies over
// the cap refused before they are read, a deadline for reading each request, and a worker for
// every connection up to the limit.
class ServerThread {
public:
    using HttpHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit ServerThread(std::unique_ptr<httplib::Server> server, HttpLimits limits = {});
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    httplib::Server& Server() { return *_server; }
    // Handlers added here end the request's reading deadline before they run, so that a handler
    // may take its time; one added on Server() directly runs within the deadline.
    void Get(const std::string& pattern, HttpHandler handler);
    void Post(const std::string& pattern, HttpHandler handler);

    // Binds host:port (0 for any free port) and starts serving; returns once the server
    // accepts. Throws std::runtime_error when the server cannot be set up or the port bound.
    void Start(const std::string& host, int port);
    int Port() const { return _port; }
    void Stop();

private:
    std::unique_ptr<httplib::Server> _server;
    HttpLimits _limits;
    std::thread _thread;
    std::atomic<bool> _finished{false};
    int _port = 0;
    int _listener = -1;
};

}  // namespace sandbox
