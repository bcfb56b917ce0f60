#include "engine/web/BlockingGet.h"

#include "engine/web/Transfer.h"

namespace engine::web {

Response BlockingGet(std::string url, double timeoutSeconds, CertificateValidator validator) {
    Request request = Request::Get(std::move(url), {}, timeoutSeconds);
    request.validator = std::move(validator);
    Transfer transfer(std::move(request));
    if (transfer.Valid()) {
        transfer.Finish(curl_easy_perform(transfer.Handle()));
    }
    return *transfer.Result();
}

}  // namespace engine::web
