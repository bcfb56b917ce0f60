#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace sandbox {

// One POST "/<service>/<operation>" as a handler sees it.
struct Call {
    std::string service;
    std::string operation;
    std::string body;
    std::string sessionId;  // header "velmorasessionid"
    std::string userId;     // header "velmorauserid"
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
};

// Runs on a server thread; may block (tests stall or delay a reply this way).
using Handler = std::function<Reply(const Call&)>;

// The operations the peer answers, by service and operation name. Changed at any time, also
// while serving: a lookup hands out a copy of the handler.
class RouteTable {
public:
    void Route(const std::string& service, const std::string& operation, Handler handler);
    void Remove(const std::string& service, const std::string& operation);
    Handler Find(const std::string& service, const std::string& operation) const;

private:
    mutable std::mutex _mutex;
    std::map<std::pair<std::string, std::string>, Handler> _handlers;
};

}  // namespace sandbox
