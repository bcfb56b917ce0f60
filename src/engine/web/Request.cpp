#include "engine/web/Request.h"

#include <algorithm>
#include <cctype>

#include "engine/Hex.h"

namespace engine::web {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

void AppendEscaped(std::string& out, const std::string& text) {
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            Hex::Append(out, c, Hex::Case::Upper);
        }
    }
}

}  // namespace

Request Request::Get(std::string url, std::vector<Field> headers, double timeoutSeconds) {
    Request request;
    request.method = Method::Get;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

Request Request::Post(std::string url, std::string body, std::string contentType, std::vector<Field> headers,
                      double timeoutSeconds) {
    Request request;
    request.method = Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

Request Request::PostForm(std::string url, const std::vector<Field>& fields, std::vector<Field> headers,
                          double timeoutSeconds) {
    return Post(std::move(url), FormEncode(fields), "application/x-www-form-urlencoded", std::move(headers),
                timeoutSeconds);
}

bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string FormEncode(const std::vector<Field>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        AppendEscaped(out, name);
        out += '=';
        AppendEscaped(out, value);
    }
    return out;
}

}  // namespace engine::web
