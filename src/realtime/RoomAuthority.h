#pragma once

#include "realtime/HttpExchange.h"

#include <asio.hpp>

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace realtime {

// Asks the platform peer whether a session belongs to a user (POST <base>/authenticate) and
// whether a room name admits a user (POST <base>/admit). Runs on the server's io_context and
// never blocks it: answers come back through callbacks, never inside the asking call. An ask the
// peer does not answer in time, or answers with anything but a clear yes, is a no. Confirmed
// sessions are remembered for as long as the peer says. Session ids are never logged.
class RoomAuthority {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct Options {
        std::chrono::milliseconds timeout{3000};
        // Remembered confirmations at most; past it new ones are not remembered.
        std::size_t maxCached = 100000;
        // The longest a confirmation is trusted, whatever the peer says.
        std::chrono::seconds maxCacheTime{3600};
    };
    struct AuthAnswer {
        bool valid = false;
        std::string why;  // when not valid; safe to log
    };
    struct AdmitAnswer {
        bool admit = false;
        bool platformRoom = false;
        std::string why;  // when not admitted
    };

    RoomAuthority(asio::io_context& io, HttpTarget target, Options options);

    void Authenticate(const std::string& userId, const std::string& sessionId, TimePoint now,
                      std::function<void(AuthAnswer)> done);
    void Admit(const std::string& roomName, const std::string& userId, TimePoint now,
               std::function<void(AdmitAnswer)> done);

    // Ends asks past their time-out (as a no) and forgets confirmations that ran out.
    void Expire(TimePoint now);
    // Ends every ask without calling back: the server is stopping.
    void Abandon();
    std::size_t CachedCount() const { return _confirmed.size(); }
    std::size_t PendingCount() const { return _pending.size(); }

private:
    struct Pending {
        std::shared_ptr<HttpExchange> exchange;
        TimePoint deadline;
    };

    void Ask(const std::string& path, const std::string& body, TimePoint now, HttpExchange::Done done);
    void Remember(std::string key, TimePoint until, TimePoint now);

    asio::io_context& _io;
    HttpTarget _target;
    Options _options;
    std::vector<Pending> _pending;
    // user id '\0' session id -> trusted until
    std::map<std::string, TimePoint> _confirmed;
    bool _abandoned = false;
};

}  // namespace realtime
