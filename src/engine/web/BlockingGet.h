#pragma once

#include <string>

#include "engine/web/Request.h"
#include "engine/web/Response.h"

namespace engine::web {

// A GET that holds the calling thread until it completes or its time-out runs out. Only for the
// one lookup that must finish within a frame; everything else goes through WebClient.
Response BlockingGet(std::string url, double timeoutSeconds = kDefaultTimeoutSeconds);

} // namespace engine::web
