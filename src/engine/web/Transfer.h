#pragma once

#include <curl/curl.h>
#include <openssl/types.h>

#include <memory>
#include <string>

#include "engine/web/Request.h"
#include "engine/web/Response.h"

namespace engine::web {

// curl's process-wide set-up, done once before the first handle.
void InitCurlOnce();

// One request on one curl easy handle: options from the Request, body and headers collected,
// the certificate validator hooked into the handshake. Shared by the multi client and the
// blocking helper so both send exactly the same thing.
class Transfer {
public:
    explicit Transfer(Request request);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // False when the request was refused before sending; Result() is then already done.
    bool Valid() const { return _easy != nullptr; }
    CURL* Handle() const { return _easy; }
    const std::shared_ptr<Response>& Result() const { return _response; }

    void Finish(CURLcode code);
    void Fail(ErrorKind kind, std::string reason);

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static CURLcode OnSslContext(CURL* easy, void* sslContext, void* self);
    static int OnVerify(X509_STORE_CTX* store, void* self);

    std::string Configure();

    Request _request;
    std::shared_ptr<Response> _response = std::make_shared<Response>();
    CURL* _easy = nullptr;
    curl_slist* _headerList = nullptr;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
    bool _certificateRejected = false;
    std::string _validatorError;
};

}  // namespace engine::web
