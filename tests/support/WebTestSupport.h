#pragma once

// Helpers shared by the web and sandbox tests: servers on 127.0.0.1 port 0, a gate a handler can
// stall on, a raw socket server that records the request bytes, and driving a client to done.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/web/WebClient.h"
#include "sandbox/Certificate.h"
#include "sandbox/ServerThread.h"

namespace support {

// Pumps until the response is done; waits on the sockets between pumps instead of spinning.
inline void Complete(engine::web::WebClient& client, const engine::web::Response& response) {
    for (int i = 0; i < 20000 && !response.done; ++i) {
        client.Pump();
        if (!response.done) {
            client.Poll(10);
        }
    }
}

// Holds a handler until the test opens it. A test that ends early (a failed assertion) opens it as
// the gate goes, so the server's thread is let go and the failure is reported, not a hang.
class Gate {
public:
    Gate() = default;
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    ~Gate() { Open(); }

    void Wait() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _open; });
    }
    void Open() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

// A plain and a TLS server on 127.0.0.1 port 0 with the same routes: POST /echo (201, the body
// back), POST /form (the fields "data" and "n"), GET /hello, GET /broken (500 with a body) and
// GET /stall (held until the servers go). hits counts the requests that reached a handler.
class TestServers {
public:
    // One key for the process: making it is the slow part.
    static const sandbox::Certificate& Certificate() {
        static const sandbox::Certificate certificate = sandbox::Certificate::Generate();
        return certificate;
    }

    TestServers() {
        for (sandbox::ServerThread* server : {&_plain, &_tls}) {
            AddRoutes(server->Server());
            server->Start("127.0.0.1", 0);
        }
    }
    ~TestServers() { stall.Open(); }  // before the members stop their servers

    std::string PlainUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_plain.Port()) + path;
    }
    std::string TlsUrl(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(_tls.Port()) + path;
    }

    std::atomic<int> hits{0};
    Gate stall;

private:
    void AddRoutes(httplib::Server& http) {
        http.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = 201;
            res.set_header("X-Reply", "yes");
            res.set_content(req.body, req.get_header_value("Content-Type").c_str());
        });
        http.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.get_param_value("data") + "|" + req.get_param_value("n"), "text/plain");
        });
        http.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("hello", "text/plain");
        });
        http.Get("/broken", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 500;
            res.set_content(R"({"ServerCode":2})", "application/json");
        });
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            stall.Wait();
            res.set_content("late", "text/plain");
        });
    }

    sandbox::ServerThread _plain{std::make_unique<httplib::Server>()};
    sandbox::ServerThread _tls{std::make_unique<httplib::SSLServer>(Certificate().Cert(), Certificate().Key())};
};

// Accepts one connection, records the request head and body, answers 200 "ok" and closes.
class RawCapture {
public:
    RawCapture() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 1);
        socklen_t size = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawCapture() {
        shutdown(_listener, SHUT_RDWR);  // wakes accept if no client ever came
        if (_thread.joinable()) {
            _thread.join();
        }
        close(_listener);
    }
    int Port() const { return _port; }
    // The request as received; waits for the one connection to end.
    const std::string& Received() {
        if (_thread.joinable()) {
            _thread.join();
        }
        return _received;
    }

private:
    void Serve() {
        const int connection = accept(_listener, nullptr, nullptr);
        if (connection < 0) {
            return;
        }
        char buffer[4096];
        std::size_t expected = std::string::npos;
        while (_received.size() < expected) {
            const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            _received.append(buffer, static_cast<std::size_t>(got));
            const auto headEnd = _received.find("\r\n\r\n");
            if (expected == std::string::npos && headEnd != std::string::npos) {
                std::size_t length = 0;
                const auto at = _received.find("Content-Length: ");
                if (at != std::string::npos && at < headEnd) {
                    length = std::stoul(_received.substr(at + 16));
                }
                expected = headEnd + 4 + length;
            }
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(connection);
    }

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::string _received;
};

}  // namespace support
