/*
 * Turns questions about users and rooms into JSON posts to the platform and the replies into plain
 * answers. Authenticate first looks in the map of confirmed sessions; otherwise it goes through
 * Ask, as Admit does for each of its calls, and ObjectOf sorts out unusable replies. Ask keeps
 * each exchange with a deadline, which takes effect when the owner calls Expire, so that must
 * happen regularly. Abandon ends the work for good.
 */
#include "realtime/RoomAuthority.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace realtime {

namespace {

using Json = nlohmann::json;

// Throws on text that is not UTF-8: such an id is refused rather than sent altered.
std::string Body(const Json& json) { return json.dump(); }

// No reply at all means the exchange itself failed, and `error` says how; with a reply, its status
// is reported instead.
std::string Failure(const std::optional<HttpReply>& reply, const std::string& error) {
    if (!reply) return "the platform did not answer (" + error + ")";
    return "the platform answered HTTP " + std::to_string(reply->status);
}

// The reply's object when it is a 200 with a JSON object body; else null with `why` set.
std::optional<Json> ObjectOf(const std::optional<HttpReply>& reply, const std::string& error, std::string& why) {
    if (!reply || reply->status != 200) {
        why = Failure(reply, error);
        return std::nullopt;
    }
    // The false turns off parse exceptions: a broken body comes back as a discarded value, tested
    // next.
    Json json = Json::parse(reply->body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        why = "the platform's answer is not a JSON object";
        return std::nullopt;
    }
    return json;
}

// Strict on purpose of a clear yes: a missing member, the number 1 or the string "true" all count
// as false.
bool IsTrue(const Json& object, const char* member) {
    const auto it = object.find(member);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

RoomAuthority::RoomAuthority(asio::io_context& io, HttpTarget target, Options options)
    : _io(io), _target(std::move(target)), _options(options) {}

void RoomAuthority::Authenticate(const std::string& userId, const std::string& sessionId, TimePoint now,
                                 std::function<void(AuthAnswer)> done) {
    // The separator keeps user "ab" with session "c" apart from user "a" with session "bc", which
    // would otherwise share a key.
    std::string key = userId + '\0' + sessionId;
    if (auto it = _confirmed.find(key); it != _confirmed.end()) {
        if (now < it->second) {
            // Posted even though the answer is known, so that the callback runs after this call
            // has returned, as it does for a real ask.
            asio::post(_io, [done = std::move(done)] { done({true, {}}); });
            return;
        }
        _confirmed.erase(it);
    }
    std::string body;
    try {
        body = Body(Json{{"UserId", userId}, {"SessionId", sessionId}});
    } catch (const Json::exception&) {
        asio::post(_io, [done = std::move(done)] { done({false, "the user id or session id is not UTF-8 text"}); });
        return;
    }
    Ask("/authenticate", body, now,
        [this, key = std::move(key), now, done = std::move(done)](std::optional<HttpReply> reply,
                                                                  const std::string& error) {
            std::string why;
            const auto json = ObjectOf(reply, error, why);
            if (!json) return done({false, why});
            if (!IsTrue(*json, "Valid")) return done({false, "the platform does not know that session for that user"});
            // Without a positive whole number here the session is still accepted, but not
            // remembered: the next hello asks again.
            const auto expires = json->find("ExpiresInSeconds");
            if (expires != json->end() && expires->is_number_integer() && expires->get<std::int64_t>() > 0) {
                // The shorter time wins: with a cap of 3600, an answer of 86400 is kept for 3600
                // seconds and one of 60 for 60. The time counts from when the question was asked,
                // not from when the reply came.
                const auto seconds =
                    std::min<std::int64_t>(expires->get<std::int64_t>(), _options.maxCacheTime.count());
                Remember(key, now + std::chrono::seconds(seconds), now);
            }
            done({true, {}});
        });
}

void RoomAuthority::Admit(const std::string& roomName, const std::string& userId, TimePoint now,
                          std::function<void(AdmitAnswer)> done) {
    std::string body;
    try {
        body = Body(Json{{"RoomName", roomName}, {"UserId", userId}});
    } catch (const Json::exception&) {
        asio::post(_io, [done = std::move(done)] { done({false, false, "the room name is not UTF-8 text"}); });
        return;
    }
    Ask("/admit", body, now, [done = std::move(done)](std::optional<HttpReply> reply, const std::string& error) {
        std::string why;
        const auto json = ObjectOf(reply, error, why);
        if (!json) return done({false, false, why});
        const bool platformRoom = IsTrue(*json, "PlatformRoom");
        if (!IsTrue(*json, "Admit"))
            return done(
                {false, platformRoom, platformRoom ? "the room is another group's" : "the platform admits nobody"});
        done({true, platformRoom, {}});
    });
}

void RoomAuthority::Ask(const std::string& path, const std::string& body, TimePoint now, HttpExchange::Done done) {
    // After Abandon the callback is discarded uncalled.
    if (_abandoned) return;
    auto exchange = HttpExchange::Post(_io, _target, path, body, std::move(done));
    _pending.push_back({std::move(exchange), now + _options.timeout});
}

void RoomAuthority::Remember(std::string key, TimePoint until, TimePoint now) {
    // When full, entries that ran out make way first. If that frees nothing, the new one is left
    // out and no valid entry is evicted for it.
    if (_confirmed.size() >= _options.maxCached)
        std::erase_if(_confirmed, [&](const auto& e) { return e.second <= now; });
    if (_confirmed.size() >= _options.maxCached) return;
    _confirmed[std::move(key)] = until;
}

void RoomAuthority::Expire(TimePoint now) {
    // Cancel calls back later, on the context: nothing here runs a callback.
    for (auto& p : _pending)
        if (!p.exchange->Finished() && now >= p.deadline)
            p.exchange->Cancel("no answer within " + std::to_string(_options.timeout.count()) + " ms");
    // Finished exchanges are collected here, not in their callbacks, so PendingCount includes them
    // until the next Expire.
    std::erase_if(_pending, [](const Pending& p) { return p.exchange->Finished(); });
    std::erase_if(_confirmed, [&](const auto& e) { return e.second <= now; });
}

void RoomAuthority::Abandon() {
    // Set before the exchanges are dropped, so that no later Ask can add another.
    _abandoned = true;
    for (auto& p : _pending) p.exchange->Drop();
    _pending.clear();
}

}  // namespace realtime
