// What one of the peer's HTTP servers grants its clients: bodies, slow clients, the deadline.
#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/ServerThread.h"

namespace {

using sandbox::HttpLimits;
using sandbox::ServerThread;

// A raw client socket: what a client that does not play along sends and sees.
class RawClient {
public:
    explicit RawClient(int port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Only a safety net for a broken server: every test expects an answer or an end long before.
        timeval patience{60, 0};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        connected = connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void Send(const std::string& bytes) {
        ASSERT_EQ(send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }

    // What the server sends until `end` has come, or until it ends the connection when `end` is
    // empty; "<no end>" follows what came when neither happens.
    std::string ReadToEnd(const std::string& end = "") {
        std::string text;
        char buffer[4096];
        while (end.empty() || !text.ends_with(end)) {
            const ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) {
                return text;
            }
            if (n < 0) {
                return text + "<no end>";
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    bool connected = false;

private:
    int _fd;
};

// A plain server on port 0 whose per-read time-out is far beyond any test, so that only the limits
// under test can end a connection early.
class ServerThreadTest : public ::testing::Test {
protected:
    void Start(HttpLimits limits) {
        server = std::make_unique<ServerThread>(std::make_unique<httplib::Server>(), limits);
        server->Server().set_read_timeout(600);
        server->Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++handled;
            res.set_content(req.body, "text/plain");
        });
        server->Get("/probe",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server->Start("127.0.0.1", 0);
    }

    std::unique_ptr<ServerThread> server;
    std::atomic<int> handled{0};
};

TEST_F(ServerThreadTest, BodiesItWillNotReadAreRefusedFromTheHeadersAndTheConnectionEnds) {
    HttpLimits limits;
    limits.maxBodyBytes = 1000;
    limits.requestDeadline = std::chrono::minutes(10);
    Start(limits);
    struct Case {
        const char* name;
        std::string headers;
        const char* status;
    };
    // No body follows any of these headers: a server that waited for it would never answer.
    const std::vector<Case> cases = {
        {"50 MB", "Content-Length: 52428800\r\n", "HTTP/1.1 413"},
        {"one byte over", "Content-Length: 1001\r\n", "HTTP/1.1 413"},
        {"waits for 100 Continue", "Content-Length: 52428800\r\nExpect: 100-continue\r\n", "HTTP/1.1 413"},
        {"no length", "", "HTTP/1.1 411"},
        {"chunked", "Transfer-Encoding: chunked\r\n", "HTTP/1.1 411"},
        {"compressed", "Content-Length: 20\r\nContent-Encoding: gzip\r\n", "HTTP/1.1 415"},
        {"not a number", "Content-Length: 12abc\r\n", "HTTP/1.1 400"},
        {"two lengths", "Content-Length: 5\r\nContent-Length: 52428800\r\n", "HTTP/1.1 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(server->Port());
        ASSERT_TRUE(client.connected);
        client.Send("POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.headers + "\r\n");
        const std::string answer = client.ReadToEnd();
        EXPECT_TRUE(answer.starts_with(c.status)) << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << answer;
        EXPECT_FALSE(answer.ends_with("<no end>")) << answer;
    }
    EXPECT_EQ(handled, 0);

    // A body at the cap is served, and the server goes on serving after the refusals.
    httplib::Client client("127.0.0.1", server->Port());
    const auto atCap = client.Post("/echo", std::string(1000, 'x'), "text/plain");
    ASSERT_TRUE(atCap);
    EXPECT_EQ(atCap->status, 200);
    EXPECT_EQ(atCap->body.size(), 1000u);
}

TEST_F(ServerThreadTest, SlowClientsDoNotStarveTheOthers) {
    HttpLimits limits;
    limits.requestDeadline = std::chrono::minutes(10);
    Start(limits);
    // More hanging half-requests than a fixed pool of a few workers would have.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->Port()));
        ASSERT_TRUE(slow.back()->connected);
        slow.back()->Send("GET /probe HTTP/1.1\r\nHo");
    }
    for (int round = 0; round < 3; ++round) {
        httplib::Client client("127.0.0.1", server->Port());
        client.set_read_timeout(60);
        const auto probe = client.Get("/probe");
        ASSERT_TRUE(probe) << httplib::to_string(probe.error());
        EXPECT_EQ(probe->body, "ok");
    }
    // Stop ends the hanging connections instead of waiting for them.
    server->Stop();
    for (auto& client : slow) {
        EXPECT_EQ(client->ReadToEnd(), "");
    }
}

TEST_F(ServerThreadTest, ARequestNotReadByItsDeadlineEndsItsConnection) {
    HttpLimits limits;
    limits.requestDeadline = std::chrono::milliseconds(500);
    Start(limits);
    RawClient trickle(server->Port());
    ASSERT_TRUE(trickle.connected);
    trickle.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n");  // the blank line never comes
    EXPECT_EQ(trickle.ReadToEnd(), "");

    // On a kept-alive connection the deadline stops while a handler runs and starts again with
    // each answer, so a later request that stalls is cut as well.
    RawClient keptAlive(server->Port());
    ASSERT_TRUE(keptAlive.connected);
    for (int i = 0; i < 3; ++i) {
        keptAlive.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const std::string answer = keptAlive.ReadToEnd("\r\n\r\nok");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    }
    keptAlive.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n");  // and then nothing
    EXPECT_EQ(keptAlive.ReadToEnd(), "");
}

}  // namespace
