/*
 * Decides whether a server is accepted by comparing the key in its certificate with the pinned
 * text.
 */
#include "client/services/CustomCertificateHandler.h"

#include <openssl/x509.h>

#include <memory>

#include "client/core/ClientConfig.h"
#include "engine/Hex.h"

std::string CustomCertificateHandler::PUB_KEY(engine::Device& device) { return ClientConfig(device).PubKey(); }

bool CustomCertificateHandler::ValidateCertificate(std::span<const std::uint8_t> certificateData) const {
    // An empty pin refuses every certificate before any parsing.
    if (_pubKey.empty() || certificateData.empty()) {
        return false;
    }
    // d2i_X509 moves the pointer it is given past the bytes it reads, so it gets a local copy.
    const unsigned char* cursor = certificateData.data();
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificateData.size())), &X509_free);
    if (!certificate) {
        return false;
    }
    // The subject public key's bits are the DER of the key value itself.
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(certificate.get());
    // The key belongs to the certificate object: it must not be freed here and is valid only while
    // that object lives.
    if (key == nullptr) {
        return false;
    }
    // Upper case, as the certificate's side writes the pin.
    const std::string text = engine::Hex::Encode(
        std::span<const std::uint8_t>(key->data, static_cast<std::size_t>(key->length)), engine::Hex::Case::Upper);
    return text == _pubKey;
}

engine::web::CertificateValidator CustomCertificateHandler::Validator() const {
    // The lambda captures a copy of the handler, so the validator still works after the original
    // is gone.
    return [handler = *this](std::span<const std::uint8_t> der) { return handler.ValidateCertificate(der); };
}
