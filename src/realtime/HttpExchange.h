#pragma once

// Before asio: its allocation functions are inline and chosen by what the standard library has
// declared so far; every file must see the same choice.
#include <cstddef>

#include <asio.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace realtime {

struct HttpTarget {
    asio::ip::tcp::endpoint endpoint;
    std::string hostHeader;
    std::string basePath;  // without a trailing '/'
};

// "http://<IP literal>:<port>[/path]". Host names are refused: resolving one would block the
// caller's thread, and the peer asked is on loopback anyway.
std::optional<HttpTarget> ParseHttpUrl(std::string_view url, std::string& error);

struct HttpReply {
    int status = 0;
    std::string body;
};

// One HTTP/1.1 POST of a JSON body over plain TCP, run on the caller's io_context. `done` runs
// exactly once on that context, with the reply or with why there is none; never inside Post.
class HttpExchange : public std::enable_shared_from_this<HttpExchange> {
public:
    using Done = std::function<void(std::optional<HttpReply>, const std::string& error)>;
    // A reply larger than this is refused: the answers asked for are a few dozen bytes.
    static constexpr std::size_t MaxReplyBytes = 64 * 1024;

    static std::shared_ptr<HttpExchange> Post(asio::io_context& io, const HttpTarget& target, const std::string& path,
                                              const std::string& body, Done done);

    // Ends the exchange without a reply, unless it ended already; `done` still runs, later.
    void Cancel(const std::string& reason);
    // Ends it without ever calling `done`.
    void Drop();
    bool Finished() const { return _finished; }

    HttpExchange(asio::io_context& io, Done done);

private:
    void Start(const asio::ip::tcp::endpoint& endpoint);
    void ReadMore();
    // True once the reply is complete or cannot be; then the exchange has finished.
    bool TryParse(bool atEof);
    void Finish(std::optional<HttpReply> reply, const std::string& error);

    asio::ip::tcp::socket _socket;
    Done _done;
    std::string _request;
    std::string _received;
    std::vector<char> _buffer;
    bool _finished = false;
};

}  // namespace realtime
