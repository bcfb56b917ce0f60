/*
 * Checks the web client against local plain and TLS servers, from the bytes it sends to the way it
 * reports failures. Most tests go through Run, which sends a request, drives the client until the
 * response is done and returns a copy. Tests about cancelling drive the client by hand, because
 * they need to act while a transfer is running. The servers' hit counter shows whether a request
 * got as far as a handler, which is how refusals before sending are proved.
 */
#include <gtest/gtest.h>

#include <openssl/x509.h>

#include <atomic>
#include <limits>
#include <vector>

#include "engine/web/BlockingGet.h"
#include "engine/web/WebClient.h"
#include "sandbox/Certificate.h"
#include "sandbox/ServerThread.h"
#include "support/WebTestSupport.h"

namespace {

using engine::web::ErrorKind;
using engine::web::Field;
using engine::web::Request;
using engine::web::Response;
using engine::web::WebClient;

// The client is declared after the servers so that its pooled connections close first.
class WebClientTest : public ::testing::Test {
protected:
    std::string PlainUrl(const std::string& path) const { return servers.PlainUrl(path); }
    std::string TlsUrl(const std::string& path) const { return servers.TlsUrl(path); }

    // The request is taken by value, so a test can send the same one repeatedly. The copy returned
    // stays valid after the shared response has been released.
    Response Run(Request request) {
        auto response = client.Send(std::move(request));
        support::Complete(client, *response);
        return *response;
    }

    support::TestServers servers;
    // Bound to the counter inside the servers, so it has to be declared after them.
    std::atomic<int>& hits = servers.hits;
    WebClient client;
};

TEST_F(WebClientTest, PostDeliversBodyStatusAndHeadersOverPlainAndTls) {
    for (const std::string& url : {PlainUrl("/echo"), TlsUrl("/echo")}) {
        SCOPED_TRACE(url);
        // The escape is doubled in the source, so the body holds a literal backslash and "u00e9".
        // It must come back unchanged, not decoded on the way.
        Request request = Request::Post(url, std::string("{\"a\":\"\\u00e9\"}\0x", 14), "application/json");
        // Lets the TLS round of the loop accept the self-signed certificate.
        request.validator = [](std::span<const std::uint8_t>) { return true; };
        const Response response = Run(request);
        ASSERT_TRUE(response.done);
        EXPECT_FALSE(response.Failed()) << response.error;
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.Text(), std::string("{\"a\":\"\\u00e9\"}\0x", 14));
        EXPECT_EQ(response.Header("x-reply"), "yes");
        EXPECT_EQ(response.Header("Content-Type"), "application/json");
    }
}

TEST_F(WebClientTest, HeadersGoOutInTheGivenOrderWithTheGivenNames) {
    // Keeps the raw bytes of the request, because a normal server would parse the headers and
    // could hide their order and spelling.
    support::RawCapture capture;
    const std::string url = "http://127.0.0.1:" + std::to_string(capture.Port()) + "/S.svc/Op";
    const Response response = Run(
        Request::Post(url, R"({"x":1})", "application/json",
                      {{"velmorasessionid", "S-1"}, {"velmorauserid", "U-2"}, {"Content-type", "application/json"}}));
    ASSERT_FALSE(response.Failed()) << response.error;
    EXPECT_EQ(response.Text(), "ok");

    const std::string& raw = capture.Received();
    EXPECT_TRUE(raw.starts_with("POST /S.svc/Op HTTP/1.1\r\n")) << raw;
    // The leading line break ties the match to the start of a header line, and the trailing one
    // makes sure that the value ends there.
    const auto session = raw.find("\r\nvelmorasessionid: S-1\r\n");
    const auto user = raw.find("\r\nvelmorauserid: U-2\r\n");
    const auto type = raw.find("\r\nContent-type: application/json\r\n");
    ASSERT_NE(session, std::string::npos) << raw;
    ASSERT_NE(user, std::string::npos) << raw;
    ASSERT_NE(type, std::string::npos) << raw;
    EXPECT_LT(session, user);
    EXPECT_LT(user, type);
    // The caller's Content-type replaces the content type rather than adding a second one.
    EXPECT_EQ(raw.find("Content-Type:"), std::string::npos) << raw;
    // An Expect header would ask the server for a go-ahead before the body is sent.
    EXPECT_EQ(raw.find("Expect:"), std::string::npos) << raw;
    EXPECT_TRUE(raw.ends_with("\r\n\r\n{\"x\":1}")) << raw;
}

TEST_F(WebClientTest, FormFieldsArriveDecoded) {
    // The value holds characters with a meaning of their own in a form body, such as &, = and +,
    // plus a two-byte UTF-8 letter. Any that went out unescaped would split or change the field.
    const std::string json = R"({"sessionId":"a b","call":"x&y=z/é+"})";
    const Response response = Run(Request::PostForm(PlainUrl("/form"), {{"data", json}, {"n", "1"}}));
    ASSERT_FALSE(response.Failed()) << response.error;
    EXPECT_EQ(response.Text(), json + "|1");
}

TEST(FormEncode, EscapesEverythingOutsideTheUnreservedSet) {
    struct Case {
        std::vector<Field> fields;
        std::string encoded;
    };
    // A space becomes %20, not a plus sign. Names are escaped like values, an empty value keeps
    // its equals sign, and a non-ASCII letter is escaped byte by byte, so é gives %C3%A9.
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"a", "x y"}, {"b", ""}}, "a=x%20y&b="},
        {{{"k&=", "v+/?#%"}}, "k%26%3D=v%2B%2F%3F%23%25"},
        {{{"data", "{\"q\":\"é\"}"}}, "data=%7B%22q%22%3A%22%C3%A9%22%7D"},
        {{{"safe", "AZaz09-_.~"}}, "safe=AZaz09-_.~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::web::FormEncode(c.fields), c.encoded);
    }
}

TEST_F(WebClientTest, HttpErrorStatusStillDeliversTheBody) {
    const Response response = Run(Request::Get(PlainUrl("/broken")));
    // An answer with status 500 is still an answer: Failed() is about requests that got no usable
    // response, so callers must check the status separately.
    EXPECT_FALSE(response.Failed());
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.Text(), R"({"ServerCode":2})");
}

TEST_F(WebClientTest, ValidatorSeesTheServersLeafCertificateAsDer) {
    std::vector<std::uint8_t> seen;
    Request request = Request::Get(TlsUrl("/hello"));
    request.validator = [&seen](std::span<const std::uint8_t> der) {
        // The bytes are copied out because the span is only a view, and the test parses them after
        // the request has ended.
        seen.assign(der.begin(), der.end());
        return true;
    };
    const Response response = Run(request);
    ASSERT_FALSE(response.Failed()) << response.error;
    EXPECT_EQ(response.Text(), "hello");

    const unsigned char* cursor = seen.data();
    // d2i_X509 moves the cursor past what it has parsed. The cursor ending exactly at the end of
    // the buffer shows that the validator received one whole certificate with no trailing bytes.
    X509* parsed = d2i_X509(nullptr, &cursor, static_cast<long>(seen.size()));
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(cursor, seen.data() + seen.size());
    EXPECT_EQ(X509_cmp(parsed, support::TestServers::Certificate().Cert()), 0);
    // The parsed certificate belongs to the caller. The checks after the null test do not return
    // early, so this line is reached even if they fail.
    X509_free(parsed);
}

TEST_F(WebClientTest, RejectedCertificateFailsBeforeTheServerSeesTheRequest) {
    struct Case {
        const char* name;
        engine::web::CertificateValidator validator;
    };
    // A validator that throws counts as a refusal, and the exception must not escape through the
    // client. Its lambda needs the explicit bool, since a body that only throws would be deduced
    // as returning void.
    const std::vector<Case> cases = {
        {"refuses", [](std::span<const std::uint8_t>) { return false; }},
        {"throws", [](std::span<const std::uint8_t>) -> bool { throw std::runtime_error("boom"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request request = Request::Post(TlsUrl("/echo"), "secret body", "text/plain");
        request.validator = c.validator;
        const Response response = Run(request);
        ASSERT_TRUE(response.done);
        EXPECT_EQ(response.errorKind, ErrorKind::CertificateRejected);
        EXPECT_NE(response.error.find("rejected"), std::string::npos) << response.error;
        EXPECT_TRUE(response.body.empty());
        // The counter runs across both cases, so it has to stay at zero throughout.
        EXPECT_EQ(hits, 0);
    }
}

TEST_F(WebClientTest, EveryValidatedRequestIsAskedAgain) {
    // A pooled connection or a resumed TLS session must not skip the check.
    int asked = 0;
    // Captured by reference, so flipping it later changes the verdict of the validator already
    // stored in the request.
    bool accept = true;
    auto validator = [&](std::span<const std::uint8_t>) {
        ++asked;
        return accept;
    };
    Request request = Request::Get(TlsUrl("/hello"));
    request.validator = validator;
    EXPECT_FALSE(Run(request).Failed());
    EXPECT_FALSE(Run(request).Failed());
    accept = false;
    EXPECT_EQ(Run(request).errorKind, ErrorKind::CertificateRejected);
    // Three requests mean three questions, but only the two accepted ones reach the server.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(hits, 2);
}

TEST_F(WebClientTest, WithoutValidatorASelfSignedCertificateFailsNormalVerification) {
    const Response response = Run(Request::Get(TlsUrl("/hello")));
    // Without a validator the failure is an ordinary transport error; CertificateRejected is kept
    // for a refusal by the caller's own check.
    EXPECT_EQ(response.errorKind, ErrorKind::Transport);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(hits, 0);
}

TEST_F(WebClientTest, StalledRequestEndsWithTimeout) {
    // The time-out of 0.3 has to end a request that the server leaves unanswered, with no partial
    // body handed over.
    const Response response = Run(Request::Get(PlainUrl("/stall"), {}, 0.3));
    ASSERT_TRUE(response.done);
    EXPECT_EQ(response.errorKind, ErrorKind::Timeout);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_TRUE(response.body.empty());
}

TEST_F(WebClientTest, InvalidRequestsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        Request request;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN needs its own case because every ordering comparison with it is false, so a plain "not
    // positive" test would let it through. A line break in a value, or one hidden in a name, would
    // otherwise add a header line of its own.
    const std::vector<Case> cases = {
        {"empty url", Request::Get("")},
        {"zero time-out", Request::Get(PlainUrl("/hello"), {}, 0)},
        {"negative time-out", Request::Get(PlainUrl("/hello"), {}, -1)},
        {"nan time-out", Request::Get(PlainUrl("/hello"), {}, nan)},
        {"line break in value", Request::Get(PlainUrl("/hello"), {{"X-A", "1\r\nX-Evil: 2"}})},
        {"colon in name", Request::Get(PlainUrl("/hello"), {{"X-A: 1\r\nX", "2"}})},
        {"empty name", Request::Get(PlainUrl("/hello"), {{"", "2"}})},
        {"other scheme", Request::Get("file:///etc/hostname")},
        {"not a url", Request::Get("http://[::1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Response response = Run(c.request);
        ASSERT_TRUE(response.done);
        EXPECT_EQ(response.errorKind, ErrorKind::InvalidRequest) << response.error;
        EXPECT_TRUE(response.error.starts_with("invalid request")) << response.error;
    }
    // None of the requests to the working server was sent, so the refusal happens before any
    // network traffic.
    EXPECT_EQ(hits, 0);
}

TEST_F(WebClientTest, ConnectionRefusedIsATransportFailure) {
    std::string url;
    {
        // Port 0 lets the system choose a free port. The URL is built while the server exists and
        // used after the block has destroyed it, so that the connection finds no listener.
        sandbox::ServerThread gone{std::make_unique<httplib::Server>()};
        gone.Start("127.0.0.1", 0);
        url = "http://127.0.0.1:" + std::to_string(gone.Port()) + "/hello";
    }
    const Response response = Run(Request::Get(url));
    EXPECT_EQ(response.errorKind, ErrorKind::Transport);
    EXPECT_TRUE(response.error.starts_with("transport failure")) << response.error;
}

TEST_F(WebClientTest, DroppedHandleAbortsTheTransfer) {
    auto response = client.Send(Request::Get(PlainUrl("/stall")));
    // The transfer must have reached the server before the handle is dropped; the limit keeps a
    // broken client from looping forever.
    for (int i = 0; i < 20000 && hits == 0; ++i) {
        client.Pump();
        client.Poll(10);
    }
    EXPECT_EQ(client.InFlight(), 1u);
    // The test held the response by this handle alone. Releasing it marks the transfer as
    // unwanted, and the next Pump removes it.
    response.reset();
    client.Pump();
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(WebClientTest, ShuttingTheClientDownEndsRunningRequestsAsAborted) {
    // Declared outside the block so that it outlives the client. Destroying the client must
    // complete the response as aborted, or a holder would wait for it forever.
    std::shared_ptr<const Response> response;
    {
        WebClient local;
        response = local.Send(Request::Get(PlainUrl("/stall")));
        local.Pump();
    }
    EXPECT_TRUE(response->done);
    EXPECT_EQ(response->errorKind, ErrorKind::Aborted);
}

TEST_F(WebClientTest, BlockingGetAnswersAndTimesOut) {
    // The blocking call takes no client from the test and returns only when the request is over,
    // yet it reports time-outs and invalid requests with the same error kinds.
    const Response hello = engine::web::BlockingGet(PlainUrl("/hello"), 5);
    EXPECT_FALSE(hello.Failed()) << hello.error;
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.Text(), "hello");

    const Response stalled = engine::web::BlockingGet(PlainUrl("/stall"), 0.3);
    EXPECT_EQ(stalled.errorKind, ErrorKind::Timeout);

    EXPECT_EQ(engine::web::BlockingGet("", 5).errorKind, ErrorKind::InvalidRequest);
}

}  // namespace
