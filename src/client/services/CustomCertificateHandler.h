#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "engine/web/Request.h"

namespace engine {
class Device;
}

// Accepts the platform server only when its certificate carries the pinned public key. A new
// handler goes with every request; its answer alone decides (no chain validation on top).
class CustomCertificateHandler {
public:
    explicit CustomCertificateHandler(std::string pubKey) : _pubKey(std::move(pubKey)) {}

    // The pinned key of the device's settings ("pubKey"): the upper-case hex of the DER of the
    // server's public key. Empty when not set, which accepts no server.
    static std::string PUB_KEY(engine::Device& device);

    // certificateData is the server's certificate as DER. True when the upper-case hex of its
    // public key value (for RSA the DER of modulus and exponent) equals the pinned text exactly.
    bool ValidateCertificate(std::span<const std::uint8_t> certificateData) const;

    // This handler as the validator of a web request.
    engine::web::CertificateValidator Validator() const;

private:
    std::string _pubKey;
};
