/*
 * Makes the peer's self-signed certificate and keeps it, with its key, across restarts. The key
 * comes first: it is read from the folder or generated and written, and only then is a stored
 * certificate matched against it or a new one issued. PublicKeyHex depends on the key alone, so a
 * reissued certificate leaves the pin unchanged. Failures in making a key or certificate surface
 * as std::runtime_error through Check.
 */
#include "sandbox/Certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/encoder.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>

#include "engine/Hex.h"

namespace sandbox {

namespace {

// Throws at once, so whatever the caller holds at that point must already be freed or sit in an
// owning pointer.
void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("cannot make the server certificate: ") + what);
    }
}

// The certificate is given as both issuer and subject because it signs itself. X509_add_ext stores
// a copy, so the extension is freed here in either case, and before the second Check so that a
// throw does not leak it.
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

constexpr const char* kKeyFile = "peer-key.pem";
constexpr const char* kCertFile = "peer-cert.pem";
// A kept certificate this close to its end is issued anew (for the same key, so the pin holds).
constexpr long kRenewSeconds = 30L * 24 * 3600;

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// The BIO keeps ownership of the memory behind data, so the text is copied out before the BIO goes
// away.
std::string BioText(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + file.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Through a temporary file renamed over, created with `mode` whatever the umask, so the key is never
// readable by others, not even for a moment.
void WriteFile(const std::filesystem::path& file, const std::string& text, mode_t mode) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // A temporary file left by an interrupted run would make O_EXCL fail below.
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // The umask can take bits away from the mode given to open; fchmod sets them exactly, before
    // any byte is written.
    bool ok = fd >= 0 && fchmod(fd, mode) == 0;
    // write may take only part of the text, so the loop goes on from what is done. An empty text
    // skips it.
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The contents reach the disk before the rename, so the final name does not come to stand for
    // a half-written file after a crash.
    ok = ok && fsync(fd) == 0;
    // Saved now because close may overwrite errno.
    const int reason = errno;
    if (fd >= 0) {
        close(fd);
    }
    if (!ok || rename(temporary.c_str(), file.c_str()) != 0) {
        // When ok still holds, it was rename that failed and errno is its own; otherwise the saved
        // reason applies.
        const std::string why = std::strerror(ok ? errno : reason);
        unlink(temporary.c_str());
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
    }
}

// The caller owns the returned key and must put it in an owning pointer.
EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    Check(key != nullptr, "RSA key");
    return key;
}

X509* Issue(EVP_PKEY* key, const std::string& commonName) {
    // Frees the certificate if a Check below throws; release at the end passes ownership to the
    // caller.
    std::unique_ptr<X509, decltype(&X509_free)> owned(X509_new(), &X509_free);
    X509* cert = owned.get();
    Check(cert != nullptr, "X509");

    // Versions count from zero, so 2 means X.509 v3, which the extensions below require.
    Check(X509_set_version(cert, 2) == 1, "version");
    // A random serial keeps certificates reissued for the same key and name distinguishable. At 63
    // bits it is never negative and fits in eight bytes.
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), &BN_free);
    Check(serial != nullptr && BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert)) != nullptr,
          "serial number");
    // An hour of slack so that a clock a little behind still accepts it.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), -3600) != nullptr, "validity");
    // With kRenewSeconds at 30 days, LoadOrCreate replaces the certificate once about 335 of these
    // 365 days have passed.
    Check(X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600) != nullptr, "validity");
    Check(X509_set_pubkey(cert, key) == 1, "public key");

    // This points into the certificate itself, so added entries change the subject directly and
    // the name must not be freed here.
    X509_NAME* name = X509_get_subject_name(cert);
    Check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Velmora sandbox"),
                                     -1, -1, 0) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "subject");
    // Issuer equal to subject marks it as self-signed, so this has to follow the subject entries.
    Check(X509_set_issuer_name(cert, name) == 1, "issuer");
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(cert, NID_basic_constraints, "critical,CA:FALSE");
    // Signed last, because the signature covers every field set above. X509_sign returns the
    // signature's size, hence the test for more than zero.
    Check(X509_sign(cert, key, EVP_sha256()) > 0, "signature");
    return owned.release();
}

// The kept certificate, or null when it cannot serve the key any longer.
X509* ReadUsableCert(const std::filesystem::path& file, EVP_PKEY* key) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return nullptr;
    }
    std::string text;
    try {
        text = ReadText(file);
    } catch (const std::runtime_error&) {
        // An unreadable certificate counts as a missing one, since it can be issued again from the
        // key.
        return nullptr;
    }
    // The BIO reads straight from text without copying, so text has to outlive it.
    Bio bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
    X509* cert = bio != nullptr ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (cert == nullptr) {
        return nullptr;
    }
    time_t soon = time(nullptr) + kRenewSeconds;
    // Usable means made for this key, more than 30 days from its end and already begun: with 40
    // days left it is kept, with 20 it is replaced. The time comparisons return 0 on an error,
    // which fails both tests.
    const bool usable = X509_check_private_key(cert, key) == 1 && X509_cmp_time(X509_get0_notAfter(cert), &soon) > 0 &&
                        X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
    if (!usable) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

}  // namespace

// Each call makes another key, so the pin differs from one call to the next.
Certificate Certificate::Generate(const std::string& commonName) {
    Certificate result;
    result._key.reset(NewKey());
    result._cert.reset(Issue(result._key.get(), commonName));
    return result;
}

Certificate Certificate::LoadOrCreate(const std::filesystem::path& folder, const std::string& commonName) {
    std::error_code error;
    // An error is not reported here; if the folder is really missing, writing the key file fails
    // and throws.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path keyFile = folder / kKeyFile;
    const std::filesystem::path certFile = folder / kCertFile;
    Certificate result;

    if (std::filesystem::exists(keyFile, error)) {
        // Never replaced here: a new key would break every settings file that pins the old one.
        const std::string text = ReadText(keyFile);
        Bio bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), &BIO_free);
        result._key.reset(bio != nullptr ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
        // A file that holds no readable private key leaves _key null and ends here too.
        if (result._key == nullptr || !EVP_PKEY_is_a(result._key.get(), "RSA") ||
            EVP_PKEY_get_bits(result._key.get()) < 2048) {
            throw std::runtime_error("the key file " + keyFile.string() +
                                     " does not hold an RSA key of 2048 bits or more; move it away to make a new one");
        }
        // Narrows the permissions of a key file that was copied in or changed by hand.
        chmod(keyFile.c_str(), S_IRUSR | S_IWUSR);
        result._cert.reset(ReadUsableCert(certFile, result._key.get()));
    } else {
        // The key is on disk before its certificate. If the certificate cannot be written, the
        // next start finds the key and issues a certificate for it.
        result._key.reset(NewKey());
        Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
        Check(bio != nullptr &&
                  PEM_write_bio_PrivateKey(bio.get(), result._key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
              "key encoding");
        WriteFile(keyFile, BioText(bio.get()), S_IRUSR | S_IWUSR);
    }

    // Also reached after a new key was made, so a certificate left over from another key is
    // overwritten.
    if (result._cert == nullptr) {
        result._cert.reset(Issue(result._key.get(), commonName));
        Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
        Check(bio != nullptr && PEM_write_bio_X509(bio.get(), result._cert.get()) == 1, "certificate encoding");
        WriteFile(certFile, BioText(bio.get()), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    }
    return result;
}

std::string Certificate::PublicKeyHex() const {
    // "type-specific" DER of an RSA public key is the PKCS#1 RSAPublicKey structure.
    OSSL_ENCODER_CTX* encoder =
        OSSL_ENCODER_CTX_new_for_pkey(_key.get(), OSSL_KEYMGMT_SELECT_PUBLIC_KEY, "DER", "type-specific", nullptr);
    // Starting from null makes the encoder allocate the buffer, which is why OPENSSL_free releases
    // it below. For a 2048-bit key with exponent 65537 the DER is 270 bytes.
    unsigned char* der = nullptr;
    std::size_t size = 0;
    const bool ok = encoder != nullptr && OSSL_ENCODER_to_data(encoder, &der, &size) == 1;
    // Freed before the Check so that a throw does not leak it; a null context is accepted.
    OSSL_ENCODER_CTX_free(encoder);
    Check(ok, "public key encoding");
    // Upper case: the client's pin check writes the key it sees that way.
    std::string hex = engine::Hex::Encode(std::span<const std::uint8_t>(der, size), engine::Hex::Case::Upper);
    OPENSSL_free(der);
    return hex;
}

}  // namespace sandbox
