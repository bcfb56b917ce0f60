#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/web/Request.h"
#include "engine/web/Response.h"

namespace engine {
class Device;
}

namespace engine::web {

// A request awaited in a task:
//   engine::web::Response response = co_await engine::web::Get(url);
// It is sent on the task's device when the wait begins and resumes the task in the frame whose
// pick-up phase completed it. A task stopped while waiting drops the request, which aborts it.
// A failure is written to the device log as a warning (address without its query).
class RequestOperation {
public:
    explicit RequestOperation(Request request) : _request(std::move(request)) {}

    // Sends on that device's web client; once only.
    void Begin(Device& device);
    bool Ready() const { return _response != nullptr && _response->done; }
    Response Result() const;

private:
    Request _request;
    std::shared_ptr<const Response> _response;
    std::string _address;  // for the log: the URL without its query
    Device* _device = nullptr;
};

RequestOperation Send(Request request);
RequestOperation Get(std::string url, std::vector<Field> headers = {}, double timeoutSeconds = kDefaultTimeoutSeconds);
RequestOperation Post(std::string url, std::string body, std::string contentType, std::vector<Field> headers = {},
                      double timeoutSeconds = kDefaultTimeoutSeconds);
RequestOperation PostForm(std::string url, const std::vector<Field>& fields, std::vector<Field> headers = {},
                          double timeoutSeconds = kDefaultTimeoutSeconds);

}  // namespace engine::web
