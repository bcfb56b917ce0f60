#include "sandbox/Envelope.h"

namespace sandbox {

Reply EnvelopeReply(nlohmann::ordered_json data, int serverCode, std::string_view message) {
    nlohmann::ordered_json envelope;
    envelope["Data"] = std::move(data);
    envelope["ServerCode"] = serverCode;
    envelope["Message"] = message;
    return Reply{200, envelope.dump()};
}

} // namespace sandbox
