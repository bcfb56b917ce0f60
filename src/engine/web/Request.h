#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::web {

// Name and value, kept in the order given: headers go out in this order, form fields too.
using Field = std::pair<std::string, std::string>;

// Decides during the TLS handshake, from the server's leaf certificate (DER), whether the
// connection may go on. When set, its answer alone decides; chain validation is not applied.
// Only https has a certificate: a plain-http URL is sent without asking it.
using CertificateValidator = std::function<bool(std::span<const std::uint8_t> der)>;

inline constexpr double kDefaultTimeoutSeconds = 30.0;

enum class Method { Get, Post };

struct Request {
    Method method = Method::Get;
    std::string url;
    std::vector<Field> headers;
    std::string body;                                // raw bytes of a POST
    std::string contentType;                         // sent as Content-Type unless a header of that name is given
    double timeoutSeconds = kDefaultTimeoutSeconds;  // whole transfer; must be positive
    CertificateValidator validator;

    static Request Get(std::string url, std::vector<Field> headers = {},
                       double timeoutSeconds = kDefaultTimeoutSeconds);
    static Request Post(std::string url, std::string body, std::string contentType, std::vector<Field> headers = {},
                        double timeoutSeconds = kDefaultTimeoutSeconds);
    // application/x-www-form-urlencoded body of the fields, in order.
    static Request PostForm(std::string url, const std::vector<Field>& fields, std::vector<Field> headers = {},
                            double timeoutSeconds = kDefaultTimeoutSeconds);
};

// Header names compare without regard to case.
bool SameHeaderName(std::string_view a, std::string_view b);

// "a=1&b=x%20y": every byte outside the unreserved set is percent-encoded.
std::string FormEncode(const std::vector<Field>& fields);

}  // namespace engine::web
