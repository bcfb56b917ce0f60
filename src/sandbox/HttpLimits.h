#pragma once

#include <chrono>
#include <cstddef>

namespace sandbox {

// What one of the peer's HTTP servers grants a client.
struct HttpLimits {
    // Larger bodies are refused from their Content-Length, before a byte of them is read. Above the
    // largest picture upload.
    std::size_t maxBodyBytes = 2 * 1024 * 1024;
    // From the end of one answer (or the connection's start) until the next request has been read
    // whole. A slow client holds its worker no longer than this, however it trickles its bytes.
    std::chrono::milliseconds requestDeadline{10'000};
    // Workers per server, started as connections need them: each open connection holds one, so a
    // few slow or idle keep-alive clients cannot leave the others waiting.
    std::size_t maxWorkers = 128;
};

}  // namespace sandbox
