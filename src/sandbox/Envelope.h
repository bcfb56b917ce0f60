#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "sandbox/RouteTable.h"

namespace sandbox {

// Result codes the peer answers with.
inline constexpr int kCodeOk = 1;
inline constexpr int kCodeSessionNotActive = 3;
inline constexpr int kCodeInvalidInput = 4;
inline constexpr int kCodeInvalidUserNameOrPassword = 6;

// The reply envelope {"Data":...,"ServerCode":n,"Message":"..."} as a 200 reply.
Reply EnvelopeReply(nlohmann::ordered_json data, int serverCode, std::string_view message = "");

} // namespace sandbox
