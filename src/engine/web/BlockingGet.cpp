#include "engine/web/BlockingGet.h"

#include "engine/web/Transfer.h"

namespace engine::web {

Response BlockingGet(std::string url, double timeoutSeconds) {
    Transfer transfer(Request::Get(std::move(url), {}, timeoutSeconds));
    if (transfer.Valid()) {
        transfer.Finish(curl_easy_perform(transfer.Handle()));
    }
    return *transfer.Result();
}

} // namespace engine::web
