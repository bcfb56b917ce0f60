#include "engine/web/RequestOperation.h"

#include "engine/Device.h"
#include "engine/web/DeviceWebClient.h"

namespace engine::web {

void RequestOperation::Begin(Device& device) {
    if (_response == nullptr) {
        _device = &device;
        // The query may carry values that are nobody's business in a log.
        _address = _request.url.substr(0, _request.url.find('?'));
        _response = DeviceWebClient::Of(device).Send(std::move(_request));
    }
}

Response RequestOperation::Result() const {
    if (_response == nullptr) {
        return {};
    }
    if (_response->Failed() && _device != nullptr) {
        _device->Log().Warning("web request to " + _address + " failed: " + _response->error);
    }
    return *_response;
}

RequestOperation Send(Request request) { return RequestOperation(std::move(request)); }

RequestOperation Get(std::string url, std::vector<Field> headers, double timeoutSeconds) {
    return RequestOperation(Request::Get(std::move(url), std::move(headers), timeoutSeconds));
}

RequestOperation Post(std::string url, std::string body, std::string contentType, std::vector<Field> headers,
                      double timeoutSeconds) {
    return RequestOperation(
        Request::Post(std::move(url), std::move(body), std::move(contentType), std::move(headers), timeoutSeconds));
}

RequestOperation PostForm(std::string url, const std::vector<Field>& fields, std::vector<Field> headers,
                          double timeoutSeconds) {
    return RequestOperation(Request::PostForm(std::move(url), fields, std::move(headers), timeoutSeconds));
}

}  // namespace engine::web
