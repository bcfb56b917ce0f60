/*
 * Feeds ParseHttpUrl a table of addresses and checks which are taken, what base path comes out,
 * and that a refusal gives an error text.
 */
#include "realtime/HttpExchange.h"

#include <gtest/gtest.h>

namespace realtime {
namespace {

TEST(HttpUrl, OnlyPlainHttpToAnIpLiteralWithAPortIsTaken) {
    struct Case {
        const char* url;
        bool ok;
        const char* path;
    };
    // One trailing slash is dropped, so "/room/" and "/room" give the same base path. The port has
    // no default and must lie in 1 to 65535. Spaces and line breaks are refused because they would
    // split the HTTP request line.
    const Case cases[] = {
        {"http://127.0.0.1:8080/room", true, "/room"},
        {"http://127.0.0.1:8080/room/", true, "/room"},
        {"http://127.0.0.1:8080", true, ""},
        {"http://[::1]:8080/room", true, "/room"},
        {"https://127.0.0.1:8080/room", false, ""},
        {"http://localhost:8080/room", false, ""},  // a name would need a blocking look-up
        {"http://127.0.0.1/room", false, ""},
        {"http://127.0.0.1:0/room", false, ""},
        {"http://127.0.0.1:70000/room", false, ""},
        {"http://127.0.0.1:80/ro om", false, ""},
        {"http://127.0.0.1:80/room\r\nX: y", false, ""},
        {"http://127.0.0.1:80/room?a=b", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        const auto target = ParseHttpUrl(c.url, error);
        EXPECT_EQ(target.has_value(), c.ok) << error;
        if (target) {
            EXPECT_EQ(target->basePath, c.path);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace realtime
