#include "engine/web/Response.h"

#include <algorithm>
#include <cctype>

namespace engine::web {

std::string Response::Header(std::string_view name) const {
    auto sameName = [name](const Field& field) {
        return std::ranges::equal(field.first, name, [](unsigned char a, unsigned char b) {
            return std::tolower(a) == std::tolower(b);
        });
    };
    auto it = std::ranges::find_if(headers, sameName);
    return it == headers.end() ? std::string() : it->second;
}

} // namespace engine::web
