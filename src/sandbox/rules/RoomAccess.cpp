/*
 * Answers the room server's two questions by decoding a JSON body, asking the accounts or the
 * group games, and encoding a reply. A refusal is still a 200 with a negative answer; 400 is kept
 * for bodies that do not decode or have an empty member.
 */
#include "sandbox/rules/RoomAccess.h"

#include <algorithm>

#include "engine/json/Reader.h"
#include "engine/json/Writer.h"
#include "sandbox/wire/RoomMessages.h"

namespace sandbox {

namespace {

Reply BadRequest(std::string_view why) {
    return Reply{400, "bad request: " + std::string(why) + "\n", "text/plain; charset=utf-8"};
}

template <class T>
Reply Answer(const T& record) {
    return Reply{200, engine::json::Encode(record)};
}

}  // namespace

Reply RoomAccess::Authenticate(std::string_view body) const {
    const auto decoded = engine::json::Decode<wire::RoomAuthenticateRequest>(body);
    if (!decoded.Decoded()) {
        return BadRequest("expected {\"UserId\":..,\"SessionId\":..}");
    }
    const auto& request = *decoded.value;
    if (request.UserId.empty() || request.SessionId.empty()) {
        return BadRequest("UserId and SessionId must not be empty");
    }
    const auto session = _accounts.FindLiveSession(request.SessionId);
    // An unknown session and another user's session get the same answer.
    if (!session || session->userId != request.UserId) {
        return Answer(wire::RoomSessionInvalid{});
    }
    const std::int64_t remaining = session->expires - _context.Now();
    // At least 1, because std::clamp needs its lower bound not above its upper one. With a cap of
    // 3600, 86400 s left gives 3600, 120 gives 120 and 0 gives 1.
    const std::int64_t cap = std::max(1, _context.Options().roomAnswerSeconds);
    return Answer(wire::RoomSessionValid{static_cast<std::int32_t>(std::clamp<std::int64_t>(remaining, 1, cap))});
}

Reply RoomAccess::Admit(std::string_view body) const {
    const auto decoded = engine::json::Decode<wire::RoomAdmitRequest>(body);
    if (!decoded.Decoded()) {
        return BadRequest("expected {\"RoomName\":..,\"UserId\":..}");
    }
    const auto& request = *decoded.value;
    if (request.RoomName.empty() || request.UserId.empty()) {
        return BadRequest("RoomName and UserId must not be empty");
    }
    const auto seated = _games.RoomUsers(request.RoomName);
    if (!seated) {
        // The first member is Admit, the second PlatformRoom.
        return Answer(wire::RoomAdmitReply{true, false});
    }
    return Answer(wire::RoomAdmitReply{std::ranges::find(*seated, request.UserId) != seated->end(), true});
}

}  // namespace sandbox
