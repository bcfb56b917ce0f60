#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

namespace sandbox {

// The peer's self-signed RSA-2048 certificate for 127.0.0.1, made in memory at start.
class Certificate {
public:
    static Certificate Generate(const std::string& commonName = "127.0.0.1");

    X509* Cert() const { return _cert.get(); }
    EVP_PKEY* Key() const { return _key.get(); }

    // Upper-case hex of the DER of the RSA public key (modulus and exponent): the pin the
    // client compares the presented certificate against.
    std::string PublicKeyHex() const;

private:
    struct FreeCert {
        void operator()(X509* cert) const { X509_free(cert); }
    };
    struct FreeKey {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };

    std::unique_ptr<X509, FreeCert> _cert;
    std::unique_ptr<EVP_PKEY, FreeKey> _key;
};

} // namespace sandbox
