#include "sandbox/Certificate.h"

#include <openssl/bn.h>
#include <openssl/encoder.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <memory>
#include <span>
#include <stdexcept>

#include "engine/Hex.h"

namespace sandbox {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("cannot make the server certificate: ") + what);
    }
}

void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    const int added = X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
    Check(added == 1, "extension");
}

} // namespace

Certificate Certificate::Generate(const std::string& commonName) {
    Certificate result;
    result._key.reset(EVP_RSA_gen(2048));
    Check(result._key != nullptr, "RSA key");
    result._cert.reset(X509_new());
    X509* cert = result._cert.get();
    Check(cert != nullptr, "X509");

    Check(X509_set_version(cert, 2) == 1, "version");
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), &BN_free);
    Check(serial != nullptr && BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr,
          "serial number");
    // An hour of slack so that a clock a little behind still accepts it.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), -3600) != nullptr, "validity");
    Check(X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600) != nullptr, "validity");
    Check(X509_set_pubkey(cert, result._key.get()) == 1, "public key");

    X509_NAME* name = X509_get_subject_name(cert);
    Check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("Velmora sandbox"), -1,
                                     -1, 0) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                         -1, -1, 0) == 1,
          "subject");
    Check(X509_set_issuer_name(cert, name) == 1, "issuer");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(cert, NID_basic_constraints, "critical,CA:FALSE");
    Check(X509_sign(cert, result._key.get(), EVP_sha256()) > 0, "signature");
    return result;
}

std::string Certificate::PublicKeyHex() const {
    // "type-specific" DER of an RSA public key is the PKCS#1 RSAPublicKey structure.
    OSSL_ENCODER_CTX* encoder = OSSL_ENCODER_CTX_new_for_pkey(
        _key.get(), OSSL_KEYMGMT_SELECT_PUBLIC_KEY, "DER", "type-specific", nullptr);
    unsigned char* der = nullptr;
    std::size_t size = 0;
    const bool ok = encoder != nullptr && OSSL_ENCODER_to_data(encoder, &der, &size) == 1;
    OSSL_ENCODER_CTX_free(encoder);
    Check(ok, "public key encoding");
    // Upper case: the client's pin check writes the key it sees that way.
    std::string hex = engine::Hex::Encode(std::span<const std::uint8_t>(der, size), engine::Hex::Case::Upper);
    OPENSSL_free(der);
    return hex;
}

} // namespace sandbox
