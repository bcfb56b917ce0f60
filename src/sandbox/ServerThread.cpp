#include "sandbox/ServerThread.h"

#include <httplib.h>

#include <malloc.h>
#include <sys/socket.h>

#include <array>
#include <charconv>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "sandbox/ConnectionPool.h"

namespace sandbox {

namespace {

constexpr int kBacklog = 512;
constexpr int kMappedBytes = 256 * 1024;

// The allocator raises its threshold for mapping a block of its own with every large block freed,
// and from then on serves such blocks from the heap of the thread: each worker that once read a
// large body keeps megabytes that even malloc_trim does not hand back. A fixed threshold keeps
// request bodies in blocks of their own, returned to the system when freed.
void MapLargeBlocks() {
    static std::once_flag once;
    std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, kMappedBytes); });
}

// How long a refused client may go on sending before the connection closes under it.
constexpr std::chrono::milliseconds kLingering{1000};

// Answers with `status` and ends the connection: the text comes from a provider that then reports
// failure, which makes the library close instead of reading what the client still sends (the refused
// body) as its next request.
void Refuse(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_header("Connection", "close");
    auto text = std::make_shared<const std::string>(message + "\n");
    res.set_content_provider(text->size(), "text/plain",
                             [text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 sink.write(text->data() + offset, length);
                                 ConnectionPool::Linger(kLingering);
                                 return false;
                             });
}

// Refuses, from its headers alone, a request whose body the server would not read safely: over the
// cap, of no stated length (read until the client closes), or compressed (a small body can unpack
// to any size). Returns whether it refused.
bool RefuseBody(const httplib::Request& req, httplib::Response& res, std::size_t maxBytes) {
    const std::string encoding = req.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") {
        Refuse(res, 415, "compressed request bodies are not accepted");
        return true;
    }
    if (req.has_header("Transfer-Encoding")) {
        Refuse(res, 411, "a request body needs a Content-Length");
        return true;
    }
    const std::size_t lengths = req.get_header_value_count("Content-Length");
    if (lengths == 0) {
        static constexpr std::array<const char*, 5> kWithBody{"POST", "PUT", "PATCH", "DELETE", "PRI"};
        for (const char* method : kWithBody) {
            if (req.method == method) {
                Refuse(res, 411, "a request body needs a Content-Length");
                return true;
            }
        }
        return false;
    }
    const std::string text = req.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    bool valid = !text.empty() && error == std::errc() && end == text.data() + text.size();
    for (std::size_t i = 1; valid && i < lengths; ++i) {
        valid = req.get_header_value("Content-Length", i) == text;
    }
    if (!valid) {
        Refuse(res, 400, "the Content-Length is not one number");
        return true;
    }
    if (length > maxBytes) {
        Refuse(res, 413,
               "a request body of " + text + " bytes is over the limit of " + std::to_string(maxBytes) + " bytes");
        return true;
    }
    return false;
}

}  // namespace

ServerThread::ServerThread(std::unique_ptr<httplib::Server> server, HttpLimits limits)
    : _server(std::move(server)), _limits(limits) {
    MapLargeBlocks();
    // Made on the server's thread once the port is bound.
    _server->new_task_queue = [this] { return new ConnectionPool(_port, _limits); };
    // An idle keep-alive connection holds a worker this long, and so holds up Stop.
    _server->set_keep_alive_timeout(1);
    // A TLS handshake every few requests would cost more than the requests.
    _server->set_keep_alive_max_count(100);
    // The library's default adds SO_REUSEPORT, which lets a second server bind a port that is
    // in use and silently share its connections. Reusing a port in TIME_WAIT is enough.
    _server->set_socket_options([this](socket_t sock) {
        int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        _listener = sock;
    });
    _server->set_payload_max_length(_limits.maxBodyBytes);
    const std::size_t maxBytes = _limits.maxBodyBytes;
    // A client that waits for "100 Continue" learns of the refusal before it sends the body...
    _server->set_expect_100_continue_handler([maxBytes](const httplib::Request& req, httplib::Response& res) {
        return RefuseBody(req, res, maxBytes) ? res.status : 100;
    });
    // ...and every other one as soon as its headers are in, before the body is read or decoded.
    _server->set_pre_routing_handler([maxBytes](const httplib::Request& req, httplib::Response& res) {
        return RefuseBody(req, res, maxBytes) ? httplib::Server::HandlerResponse::Handled
                                              : httplib::Server::HandlerResponse::Unhandled;
    });
    _server->set_logger([](const httplib::Request&, const httplib::Response&) { ConnectionPool::AnswerWritten(); });
}

ServerThread::~ServerThread() { Stop(); }

void ServerThread::Get(const std::string& pattern, HttpHandler handler) {
    _server->Get(pattern, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        ConnectionPool::RequestRead();
        handler(req, res);
    });
}

void ServerThread::Post(const std::string& pattern, HttpHandler handler) {
    _server->Post(pattern, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        ConnectionPool::RequestRead();
        handler(req, res);
    });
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
    const int bound = port == 0 ? _server->bind_to_any_port(host) : (_server->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    }
    _port = bound;
    // The library listens with a backlog of 5: a burst of clients connecting at once would see
    // their connection attempts dropped and retried a second later. Listening again only raises it.
    if (_listener >= 0) {
        ::listen(_listener, kBacklog);
    }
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

}  // namespace sandbox
