#include "engine/web/Transfer.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <vector>

#include <fmt/format.h>

namespace engine::web {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

bool HasHeader(const std::vector<Field>& headers, std::string_view name) {
    return std::ranges::any_of(headers, [name](const Field& f) { return SameHeaderName(f.first, name); });
}

// A name or value that could end the header line early would let the caller's text
// become a header or a request of its own.
std::string CheckHeader(const Field& header) {
    const auto& [name, value] = header;
    if (name.empty()) {
        return "empty header name";
    }
    if (name.find_first_of(":\r\n \t") != std::string::npos) {
        return fmt::format("header name \"{}\" has a forbidden character", name);
    }
    if (value.find_first_of("\r\n") != std::string::npos) {
        return fmt::format("header \"{}\" has a line break in its value", name);
    }
    return {};
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

Transfer::Transfer(Request request) : _request(std::move(request)) {
    InitCurlOnce();
    std::string problem = Configure();
    if (!problem.empty()) {
        if (_easy != nullptr) {
            curl_easy_cleanup(_easy);
            _easy = nullptr;
        }
        Fail(ErrorKind::InvalidRequest, "invalid request: " + problem);
    }
}

Transfer::~Transfer() {
    if (_easy != nullptr) {
        curl_easy_cleanup(_easy);
    }
    curl_slist_free_all(_headerList);
}

std::string Transfer::Configure() {
    if (_request.url.empty()) {
        return "empty URL";
    }
    if (!std::isfinite(_request.timeoutSeconds) || _request.timeoutSeconds <= 0) {
        return fmt::format("time-out must be a positive number of seconds, got {}", _request.timeoutSeconds);
    }
    for (const auto& header : _request.headers) {
        if (std::string problem = CheckHeader(header); !problem.empty()) {
            return problem;
        }
    }
    if (_request.contentType.find_first_of("\r\n") != std::string::npos) {
        return "content type has a line break";
    }

    _easy = curl_easy_init();
    if (_easy == nullptr) {
        return "cannot create a transfer";
    }

    for (const auto& [name, value] : _request.headers) {
        // "Name;" is how curl sends a header with an empty value; "Name:" would remove it.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        _headerList = curl_slist_append(_headerList, line.c_str());
    }
    if (_request.method == Method::Post && !HasHeader(_request.headers, "Content-Type")) {
        std::string line =
            _request.contentType.empty() ? std::string("Content-Type:") : "Content-Type: " + _request.contentType;
        _headerList = curl_slist_append(_headerList, line.c_str());
    }
    if (!HasHeader(_request.headers, "Expect")) {
        // Otherwise larger bodies wait for a "100 Continue" that not every server sends.
        _headerList = curl_slist_append(_headerList, "Expect:");
    }

    const double ms = std::min(_request.timeoutSeconds * 1000.0, 2147483647.0);
    curl_easy_setopt(_easy, CURLOPT_URL, _request.url.c_str());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::ceil(ms))));
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer);
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
    if (_request.method == Method::Post) {
        curl_easy_setopt(_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _request.body.data());
    } else {
        curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
    }
    if (_request.validator) {
        // Peer verification stays on so that a refusal aborts the handshake; the chain check
        // itself is replaced by the validator. A pooled connection or a resumed session would
        // skip the handshake, so each validated request gets a fresh one.
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(_easy, CURLOPT_SSL_CTX_FUNCTION, &Transfer::OnSslContext);
        curl_easy_setopt(_easy, CURLOPT_SSL_CTX_DATA, this);
        curl_easy_setopt(_easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(_easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(_easy, CURLOPT_FORBID_REUSE, 1L);
    }
    return {};
}

std::size_t Transfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<Transfer*>(self)->_response->body.append(data, size * count);
    return size * count;
}

std::size_t Transfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& headers = static_cast<Transfer*>(self)->_response->headers;
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        headers.clear();  // a new response begins (after a 100 Continue, say)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    return size * count;
}

CURLcode Transfer::OnSslContext(CURL*, void* sslContext, void* self) {
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(sslContext), &Transfer::OnVerify, self);
    return CURLE_OK;
}

int Transfer::OnVerify(X509_STORE_CTX* store, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    bool accepted = false;
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    int length = leaf != nullptr ? i2d_X509(leaf, nullptr) : -1;
    if (length > 0) {
        std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
        unsigned char* out = der.data();
        i2d_X509(leaf, &out);
        try {
            accepted = transfer->_request.validator(std::span<const std::uint8_t>(der));
        } catch (const std::exception& e) {
            transfer->_validatorError = e.what();
        } catch (...) {
            transfer->_validatorError = "unknown exception";
        }
    }
    if (!accepted) {
        transfer->_certificateRejected = true;
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
    return 1;
}

void Transfer::Finish(CURLcode code) {
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _response->status = status;
        _response->done = true;
        return;
    }
    if (_certificateRejected) {
        Fail(ErrorKind::CertificateRejected,
             _validatorError.empty() ? std::string("server certificate rejected by the validator")
                                     : "server certificate rejected: the validator failed: " + _validatorError);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        Fail(ErrorKind::Timeout, fmt::format("request timed out after {} s", _request.timeoutSeconds));
    } else if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
        Fail(ErrorKind::InvalidRequest,
             fmt::format("invalid request: {} ({})", curl_easy_strerror(code), _request.url));
    } else {
        std::string detail = _errorBuffer[0] != '\0' ? _errorBuffer : curl_easy_strerror(code);
        Fail(ErrorKind::Transport, "transport failure: " + detail);
    }
}

void Transfer::Fail(ErrorKind kind, std::string reason) {
    // A partial body is never handed on as if it were the answer.
    _response->body.clear();
    _response->errorKind = kind;
    _response->error = std::move(reason);
    _response->done = true;
}

}  // namespace engine::web
