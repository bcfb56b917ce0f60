#include "sandbox/Envelope.h"

namespace sandbox {

Reply EnvelopeReply(std::string_view dataJson, int serverCode, std::string_view message) {
    std::string body = "{\"Data\":";
    body.append(dataJson);
    body.append(",\"ServerCode\":");
    body.append(std::to_string(serverCode));
    body.append(",\"Message\":");
    engine::json::Writer(body).WriteString(message);
    body.push_back('}');
    return Reply{200, std::move(body)};
}

Reply Refused(int serverCode, std::string_view message) { return EnvelopeReply("null", serverCode, message); }

}  // namespace sandbox
