#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sandbox {

// The peer's self-signed RSA-2048 certificate for 127.0.0.1.
class Certificate {
public:
    // A fresh key and certificate, in memory only.
    static Certificate Generate(const std::string& commonName = "127.0.0.1");
    // The key kept in `folder` (peer-key.pem, readable by its owner only) and its certificate
    // (peer-cert.pem), so that a restarted peer presents the key the client settings pin. Makes
    // and writes a key when there is none; issues a new certificate for the kept key when the file
    // is missing, unreadable, for another key or close to its end. Throws std::runtime_error when
    // the key file cannot be read (it is left as it is) or the files cannot be written.
    static Certificate LoadOrCreate(const std::filesystem::path& folder, const std::string& commonName = "127.0.0.1");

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

}  // namespace sandbox
