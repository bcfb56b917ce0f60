#include "engine/web/Response.h"

#include <algorithm>

namespace engine::web {

std::string Response::Header(std::string_view name) const {
    auto it = std::ranges::find_if(headers, [name](const Field& field) { return SameHeaderName(field.first, name); });
    return it == headers.end() ? std::string() : it->second;
}

}  // namespace engine::web
