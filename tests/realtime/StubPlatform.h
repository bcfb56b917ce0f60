/*
 * Serves scripted HTTP replies from one background thread that runs the io_context, while the test
 * asks for counts and bodies from its own thread. A chain of accepts takes in sockets, and each
 * one gathers bytes until a full request is there. The request is recorded under the mutex, then
 * the handler picks the reply on the background thread, so whatever the handler shares with the
 * test needs its own locking.
 */
#pragma once

#include <cstddef>  // before asio, as in src/realtime/HttpExchange.h

#include <asio.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace realtime::testing_support {

// A tiny plain-HTTP peer on a free loopback port that answers the room endpoints from a
// handler: (path, body) -> (status, body), or nothing to leave the ask unanswered (the socket
// stays open until the stub stops).
class StubPlatform {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<std::optional<Reply>(const std::string& path, const std::string& body)>;

    explicit StubPlatform(Handler handler) : _handler(std::move(handler)), _acceptor(_io) {
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        _acceptor.open(endpoint.protocol());
        _acceptor.bind(endpoint);
        _acceptor.listen();
        // Queued before the thread starts, because run returns at once when the io_context has no
        // work.
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }
    ~StubPlatform() {
        asio::post(_io, [this] {
            asio::error_code ec;
            _acceptor.close(ec);
            for (auto& s : _held) s->close(ec);
        });
        _io.stop();
        _thread.join();
    }

    std::string BaseUrl() const {
        return "http://127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()) + "/room";
    }
    // Asks received per path ("/room/authenticate").
    int Asks(const std::string& path) const {
        std::lock_guard lock(_mutex);
        auto it = _asks.find(path);
        return it == _asks.end() ? 0 : it->second;
    }
    std::vector<std::string> Bodies() const {
        std::lock_guard lock(_mutex);
        return _bodies;
    }

private:
    // The pending callbacks share ownership of it, which keeps the buffers alive for as long as an
    // operation uses them.
    struct Connection {
        explicit Connection(asio::io_context& io) : socket(io) {}
        asio::ip::tcp::socket socket;
        std::string in;
        std::array<char, 4096> buffer{};
        std::string out;
    };

    void Accept() {
        _acceptor.async_accept([this](asio::error_code ec, asio::ip::tcp::socket socket) {
            // An error, such as the closed acceptor, ends the chain: no further accept is queued.
            if (ec) return;
            auto c = std::make_shared<Connection>(_io);
            c->socket = std::move(socket);
            Read(c);
            Accept();
        });
    }

    void Read(const std::shared_ptr<Connection>& c) {
        c->socket.async_read_some(asio::buffer(c->buffer), [this, c](asio::error_code ec, std::size_t n) {
            if (ec) return;
            c->in.append(c->buffer.data(), n);
            const auto headEnd = c->in.find("\r\n\r\n");
            if (headEnd == std::string::npos) return Read(c);
            std::size_t length = 0;
            // Only a match inside the head counts, so a body with the same text is ignored.
            // Without the header the length stays 0. The 16 skips "Content-Length: " itself.
            if (const auto at = c->in.find("Content-Length: "); at != std::string::npos && at < headEnd)
                length = std::stoul(c->in.substr(at + 16));
            // The 4 is the blank line after the head. With headEnd at 100 and a length of 20, the
            // request is complete at 124 bytes.
            if (c->in.size() < headEnd + 4 + length) return Read(c);
            // In "POST /room/authenticate HTTP/1.1" the path runs from index 5 up to the space at
            // 23.
            const auto pathStart = c->in.find(' ') + 1;
            const std::string path = c->in.substr(pathStart, c->in.find(' ', pathStart) - pathStart);
            const std::string body = c->in.substr(headEnd + 4, length);
            {
                // Recorded before the handler runs, so unanswered asks count too. The lock ends
                // first, which lets the handler call Asks or Bodies.
                std::lock_guard lock(_mutex);
                ++_asks[path];
                _bodies.push_back(body);
            }
            const auto reply = _handler(path, body);
            if (!reply) {
                // Points at the socket but shares ownership of the whole Connection, which keeps
                // the socket open after this callback returns.
                _held.push_back(std::shared_ptr<asio::ip::tcp::socket>(c, &c->socket));
                return;
            }
            c->out = "HTTP/1.1 " + std::to_string(reply->status) +
                     " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply->body.size()) +
                     "\r\nConnection: close\r\n\r\n" + reply->body;
            asio::async_write(c->socket, asio::buffer(c->out), [c](asio::error_code, std::size_t) {
                asio::error_code ignored;
                c->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            });
        });
    }

    Handler _handler;
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor;
    std::thread _thread;
    std::vector<std::shared_ptr<asio::ip::tcp::socket>> _held;
    mutable std::mutex _mutex;
    std::map<std::string, int> _asks;
    std::vector<std::string> _bodies;
};

}  // namespace realtime::testing_support
