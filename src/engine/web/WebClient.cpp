/*
 * Drives many curl easy handles through one multi handle, with _transfers mapping each running
 * handle to its Transfer. Send registers a handle, Pump advances them all and passes curl's
 * verdict to Transfer::Finish, and Remove detaches a handle before its Transfer is destroyed. The
 * caller and the Transfer share the Response, whose use count tells Pump whether anyone still
 * waits.
 */
#include "engine/web/WebClient.h"

#include <vector>

#include "engine/web/Transfer.h"

namespace engine::web {

WebClient::WebClient() {
    InitCurlOnce();
    _multi = curl_multi_init();
}

WebClient::~WebClient() {
    for (auto& [easy, transfer] : _transfers) {
        curl_multi_remove_handle(_multi, easy);
        transfer->Fail(ErrorKind::Aborted, "aborted: the web client was shut down");
    }
    _transfers.clear();
    curl_multi_cleanup(_multi);
}

std::shared_ptr<const Response> WebClient::Send(Request request) {
    auto transfer = std::make_unique<Transfer>(std::move(request));
    // Taken before the transfer moves into the map, so the refused and failed paths return a
    // Response too.
    std::shared_ptr<const Response> result = transfer->Result();
    if (!transfer->Valid()) {
        return result;
    }
    if (_multi == nullptr || curl_multi_add_handle(_multi, transfer->Handle()) != CURLM_OK) {
        transfer->Fail(ErrorKind::Transport, "transport failure: cannot start the transfer");
        return result;
    }
    CURL* easy = transfer->Handle();
    _transfers.emplace(easy, std::move(transfer));
    return result;
}

void WebClient::Pump() {
    if (_transfers.empty()) {
        return;
    }
    // Erasing inside the range loop would invalidate its iterator, hence the separate list. A
    // count of 1 means only the Transfer still holds the Response.
    std::vector<CURL*> abandoned;
    for (const auto& [easy, transfer] : _transfers) {
        if (transfer->Result().use_count() == 1) {
            abandoned.push_back(easy);
        }
    }
    for (CURL* easy : abandoned) {
        Remove(easy);
    }

    int running = 0;
    curl_multi_perform(_multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto it = _transfers.find(message->easy_handle);
        if (it != _transfers.end()) {
            // The result is read before Remove, because curl stops guaranteeing the message once
            // its handle leaves the multi.
            it->second->Finish(message->data.result);
            Remove(message->easy_handle);
        }
    }
}

void WebClient::Poll(int timeoutMs) {
    if (!_transfers.empty() && timeoutMs > 0) {
        curl_multi_poll(_multi, nullptr, 0, timeoutMs, nullptr);
    }
}

void WebClient::Remove(CURL* easy) {
    curl_multi_remove_handle(_multi, easy);
    _transfers.erase(easy);
}

}  // namespace engine::web
