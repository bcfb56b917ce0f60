#include "sandbox/RouteTable.h"

namespace sandbox {

void RouteTable::Route(const std::string& service, const std::string& operation, Handler handler) {
    std::lock_guard lock(_mutex);
    _handlers[{service, operation}] = std::move(handler);
}

void RouteTable::Remove(const std::string& service, const std::string& operation) {
    std::lock_guard lock(_mutex);
    _handlers.erase({service, operation});
}

Handler RouteTable::Find(const std::string& service, const std::string& operation) const {
    std::lock_guard lock(_mutex);
    auto it = _handlers.find({service, operation});
    return it == _handlers.end() ? Handler() : it->second;
}

}  // namespace sandbox
