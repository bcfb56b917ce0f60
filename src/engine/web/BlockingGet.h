#pragma once

#include <string>

#include "engine/web/Request.h"
#include "engine/web/Response.h"

namespace engine::web {

// A GET that holds the calling thread until it completes or its time-out runs out. Only for the
// one lookup that must finish within a frame, and for tools that stand in for a browser; everything
// else goes through WebClient. An https address is checked by the validator when one is given.
Response BlockingGet(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds,
                     CertificateValidator validator = {});

}  // namespace engine::web
