/*
 * Sends one HTTP POST and collects the reply through a chain of asynchronous steps: connect,
 * write, then read until the reply parses or fails. Each step's handler holds a shared pointer to
 * the exchange, so it outlives its pending work even if the caller lets go. Every ending goes
 * through Finish, which sets the finished flag, closes the socket and posts the callback. Received
 * bytes gather in one string that is parsed again from its start after each read. The URL parser
 * prepares the target that a post needs.
 */
#include "realtime/HttpExchange.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace realtime {

using asio::ip::tcp;

namespace {

// Sizes are compared first because std::equal would otherwise read past a shorter second string.
// The casts matter too: tolower is undefined for negative char values.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Accepts the text only when the number fills it: "80" passes, while "80x", " 80", an empty text
// and a value too large for T fail.
template <class T>
bool ParseNumber(std::string_view text, T& out, int base = 10) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Decodes a chunked body; nullopt while incomplete, "" with `bad` set when it cannot be one.
std::optional<std::string> Dechunk(std::string_view body, bool& bad) {
    // Decoding restarts from the first chunk on each call. For example, "4\r\nWiki\r\n0\r\n" reads
    // size 4, appends "Wiki", then meets size 0 and returns.
    std::string out;
    for (;;) {
        const auto lineEnd = body.find("\r\n");
        if (lineEnd == std::string_view::npos) return std::nullopt;
        std::string_view sizeText = body.substr(0, lineEnd);
        // Chunk extensions are ignored: "1a;x=y" leaves "1a", which is 26 in hexadecimal.
        if (const auto semi = sizeText.find(';'); semi != std::string_view::npos) sizeText = sizeText.substr(0, semi);
        std::size_t size = 0;
        // Capping the size here also keeps the later size + 2 from wrapping around.
        if (!ParseNumber(Trim(sizeText), size, 16) || size > HttpExchange::MaxReplyBytes) {
            bad = true;
            return std::string();
        }
        body.remove_prefix(lineEnd + 2);
        if (size == 0) return out;  // trailers are not read
        // The two extra bytes are the line end after the chunk's data, which must have arrived
        // before the chunk is taken.
        if (body.size() < size + 2) return std::nullopt;
        out.append(body.substr(0, size));
        body.remove_prefix(size + 2);
    }
}

}  // namespace

std::optional<HttpTarget> ParseHttpUrl(std::string_view url, std::string& error) {
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme) {
        error = "only http:// addresses are supported";
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    const auto slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    std::string_view host;
    std::string_view portText;
    // An IPv6 literal contains colons itself, so brackets mark where it ends. In "[::1]:80" the
    // bracket closes at index 4, the host is the three characters from index 1, and the port
    // starts at index 6.
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || close + 1 >= authority.size() || authority[close + 1] != ':') {
            error = "expected [address]:port";
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        portText = authority.substr(close + 2);
    } else {
        const auto colon = authority.rfind(':');
        if (colon == std::string_view::npos) {
            error = "the address needs a port";
            return std::nullopt;
        }
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    // Wider than 16 bits, so that 70000 is caught by the range check instead of being cut down to
    // a different port.
    unsigned port = 0;
    if (!ParseNumber(portText, port) || port == 0 || port > 65535) {
        error = "bad port";
        return std::nullopt;
    }
    asio::error_code ec;
    const auto address = asio::ip::make_address(std::string(host), ec);
    if (ec) {
        error = "the host must be an IP address";
        return std::nullopt;
    }
    // The path is pasted into the request line, where a space or line break would end it early.
    for (char c : path) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == 0x7f) {
            error = "the path may not hold spaces, controls, a query or a fragment";
            return std::nullopt;
        }
    }
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    HttpTarget target;
    target.endpoint = tcp::endpoint(address, static_cast<std::uint16_t>(port));
    // Kept as written, with the port and any brackets.
    target.hostHeader = std::string(authority);
    target.basePath = std::string(path);
    return target;
}

HttpExchange::HttpExchange(asio::io_context& io, Done done) : _socket(io), _done(std::move(done)) {}

std::shared_ptr<HttpExchange> HttpExchange::Post(asio::io_context& io, const HttpTarget& target,
                                                 const std::string& path, const std::string& body, Done done) {
    auto exchange = std::make_shared<HttpExchange>(io, std::move(done));
    // The request is stored in the exchange because the asynchronous write needs its bytes to stay
    // in place until it completes. The path is appended to the base path unchanged, so it must
    // bring its own leading slash.
    exchange->_request = "POST " + target.basePath + path + " HTTP/1.1\r\nHost: " + target.hostHeader +
                         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                         "\r\nConnection: close\r\n\r\n" + body;
    // Started after construction, since shared_from_this needs an owning shared pointer to exist.
    exchange->Start(target.endpoint);
    return exchange;
}

void HttpExchange::Start(const tcp::endpoint& endpoint) {
    _socket.async_connect(endpoint, [self = shared_from_this()](asio::error_code ec) {
        // A completion may already be queued when Cancel or Drop ends the exchange; without this
        // check a successful connect would go on to write.
        if (self->_finished) return;
        if (ec) {
            self->Finish(std::nullopt, "cannot connect: " + ec.message());
            return;
        }
        asio::async_write(self->_socket, asio::buffer(self->_request), [self](asio::error_code ec, std::size_t) {
            if (self->_finished) return;
            if (ec) {
                self->Finish(std::nullopt, "cannot send: " + ec.message());
                return;
            }
            self->ReadMore();
        });
    });
}

void HttpExchange::ReadMore() {
    _buffer.resize(4096);
    _socket.async_read_some(asio::buffer(_buffer), [self = shared_from_this()](asio::error_code ec, std::size_t n) {
        if (self->_finished) return;
        // End of file is not a failure here, because closing the connection may be what marks the
        // end of the body.
        if (ec && ec != asio::error::eof) {
            self->Finish(std::nullopt, "cannot read the reply: " + ec.message());
            return;
        }
        self->_received.append(self->_buffer.data(), n);
        // The limit covers raw bytes, so the header and chunk framing count as well.
        if (self->_received.size() > MaxReplyBytes) {
            self->Finish(std::nullopt, "reply over " + std::to_string(MaxReplyBytes) + " bytes");
            return;
        }
        if (!self->TryParse(ec == asio::error::eof)) self->ReadMore();
    });
}

// False asks for another read. At end of file no more can come, so an incomplete reply finishes
// with an error and returns true.
bool HttpExchange::TryParse(bool atEof) {
    const auto headEnd = _received.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        if (atEof) Finish(std::nullopt, "the reply ended inside its header");
        return atEof;
    }
    const std::string_view head(_received.data(), headEnd);
    const auto statusEnd = head.find("\r\n");
    const std::string_view statusLine = head.substr(0, statusEnd);
    // "HTTP/1.x NNN reason"
    int status = 0;
    // In "HTTP/1.1 200 OK" the code sits at indexes 9 to 11, hence the minimum of 12 characters.
    if (statusLine.substr(0, 5) != "HTTP/" || statusLine.size() < 12 || !ParseNumber(statusLine.substr(9, 3), status)) {
        Finish(std::nullopt, "not an HTTP reply");
        return true;
    }
    std::optional<std::size_t> length;
    bool chunked = false;
    std::string_view headers = statusEnd == std::string_view::npos ? std::string_view() : head.substr(statusEnd + 2);
    while (!headers.empty()) {
        const auto lineEnd = headers.find("\r\n");
        const std::string_view line = headers.substr(0, lineEnd);
        headers = lineEnd == std::string_view::npos ? std::string_view() : headers.substr(lineEnd + 2);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualNoCase(name, "Content-Length")) {
            std::size_t n = 0;
            if (!ParseNumber(value, n)) {
                Finish(std::nullopt, "bad Content-Length");
                return true;
            }
            length = n;
        } else if (EqualNoCase(name, "Transfer-Encoding") && EqualNoCase(value, "chunked")) {
            chunked = true;
        }
    }
    const std::string_view body = std::string_view(_received).substr(headEnd + 4);
    HttpReply reply;
    reply.status = status;
    // Chunked framing takes precedence over Content-Length. With neither, the body is whatever
    // arrives before the connection closes.
    if (chunked) {
        bool bad = false;
        auto decoded = Dechunk(body, bad);
        if (bad) {
            Finish(std::nullopt, "bad chunked body");
            return true;
        }
        if (!decoded) {
            if (atEof) Finish(std::nullopt, "the reply ended inside its body");
            return atEof;
        }
        reply.body = std::move(*decoded);
    } else if (length) {
        if (body.size() < *length) {
            if (atEof) Finish(std::nullopt, "the reply ended inside its body");
            return atEof;
        }
        reply.body = std::string(body.substr(0, *length));
    } else {
        if (!atEof) return false;
        reply.body = std::string(body);
    }
    // Any status counts as a reply, a 404 included; judging it is left to the callback.
    Finish(std::move(reply), {});
    return true;
}

void HttpExchange::Cancel(const std::string& reason) { Finish(std::nullopt, reason); }

void HttpExchange::Drop() {
    // Cleared first, which also silences a completion that is already posted but has not run, as
    // that handler looks up the callback only when it runs.
    _done = nullptr;
    Finish(std::nullopt, {});
}

// The first call wins and later ones do nothing, which keeps the callback from running twice.
void HttpExchange::Finish(std::optional<HttpReply> reply, const std::string& error) {
    if (_finished) return;
    _finished = true;
    asio::error_code ec;
    // Closing aborts the pending operation, whose handler then sees the finished flag and returns.
    // The error code overload keeps close from throwing.
    _socket.close(ec);
    // Posted: the caller may be in the middle of something `done` touches.
    asio::post(_socket.get_executor(), [self = shared_from_this(), reply = std::move(reply), error]() mutable {
        // Moved out so that the callback and whatever it captured are released after the call,
        // even if it holds the exchange itself.
        auto done = std::move(self->_done);
        if (done) done(std::move(reply), error);
    });
}

}  // namespace realtime
