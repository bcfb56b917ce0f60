#include "sandbox/ServerThread.h"

#include <httplib.h>

#include <sys/socket.h>

#include <stdexcept>

namespace sandbox {

ServerThread::ServerThread(std::unique_ptr<httplib::Server> server) : _server(std::move(server)) {
    // The default pool has a thread per core for each server; a test peer needs few.
    _server->new_task_queue = [] { return new httplib::ThreadPool(4); };
    // An idle keep-alive connection holds a worker this long, and so holds up Stop.
    _server->set_keep_alive_timeout(1);
    // The library's default adds SO_REUSEPORT, which lets a second server bind a port that is
    // in use and silently share its connections. Reusing a port in TIME_WAIT is enough.
    _server->set_socket_options([](socket_t sock) {
        int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
}

ServerThread::~ServerThread() {
    Stop();
}

void ServerThread::Start(const std::string& host, int port) {
    if (_thread.joinable()) {
        throw std::logic_error("server already started");
    }
    if (!_server->is_valid()) {
        throw std::runtime_error("cannot set up the server (TLS context)");
    }
    if (port < 0 || port > 65535) {
        throw std::runtime_error("port out of range: " + std::to_string(port));
    }
    const int bound = port == 0 ? _server->bind_to_any_port(host)
                                : (_server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    _port = bound;
    _finished = false;
    _thread = std::thread([this] {
        _server->listen_after_bind();
        _finished = true;
    });
    // stop() only takes effect once the accept loop runs; wait for it so Stop never misses.
    while (!_server->is_running() && !_finished) {
        std::this_thread::yield();
    }
}

void ServerThread::Stop() {
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

} // namespace sandbox
