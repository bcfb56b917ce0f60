#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/web/Request.h"
#include "engine/web/Response.h"

namespace engine::web {

class Transfer;

// Runs requests on one curl multi handle without blocking. Single-threaded: Send, Pump and
// Poll are called from the thread that owns the client (the device's frame thread).
class WebClient {
public:
    WebClient();
    ~WebClient();  // transfers still running end as Aborted
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Starts the request. The response fills in during a later Pump (at once when the request
    // is refused as invalid). Keep the handle: once every copy is dropped, the transfer is
    // aborted at the next Pump, so a stopped task leaves nothing running.
    std::shared_ptr<const Response> Send(Request request);

    // Moves every transfer along without waiting and completes the finished ones.
    void Pump();

    // Waits at most timeoutMs for socket activity of the running transfers; returns at once
    // when none is running. Lets a loop that pumps avoid spinning.
    void Poll(int timeoutMs);

    std::size_t InFlight() const { return _transfers.size(); }

private:
    void Remove(CURL* easy);

    CURLM* _multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _transfers;
};

}  // namespace engine::web
