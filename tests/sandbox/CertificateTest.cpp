#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "sandbox/Certificate.h"

namespace {

using sandbox::Certificate;
namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    auto folder = fs::path(::testing::TempDir()) / ("velmora-cert-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    return folder;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The pin lives as long as the key file: a certificate that cannot serve is issued anew for it.
TEST(CertificateTest, TheKeptKeyOutlivesItsCertificate) {
    const fs::path folder = FreshFolder("kept");
    const Certificate made = Certificate::LoadOrCreate(folder);
    const std::string pin = made.PublicKeyHex();
    EXPECT_EQ(fs::status(folder / "peer-key.pem").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(X509_check_private_key(made.Cert(), made.Key()), 1);
    EXPECT_EQ(Certificate::LoadOrCreate(folder).PublicKeyHex(), pin);

    const Certificate other = Certificate::Generate();
    BIO* bio = BIO_new(BIO_s_mem());
    ASSERT_EQ(PEM_write_bio_X509(bio, other.Cert()), 1);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    const std::string otherPem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"missing", [&] { fs::remove(folder / "peer-cert.pem"); }},
        {"not a certificate", [&] { Write(folder / "peer-cert.pem", "-----BEGIN CERTIFICATE-----\nxx\n"); }},
        {"another key's", [&] { Write(folder / "peer-cert.pem", otherPem); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        const Certificate loaded = Certificate::LoadOrCreate(folder);
        EXPECT_EQ(loaded.PublicKeyHex(), pin);
        EXPECT_EQ(X509_check_private_key(loaded.Cert(), loaded.Key()), 1);
        // Written back, so the next start finds it whole.
        EXPECT_NE(Read(folder / "peer-cert.pem").find("BEGIN CERTIFICATE"), std::string::npos);
        EXPECT_EQ(Certificate::LoadOrCreate(folder).PublicKeyHex(), pin);
    }
    fs::remove_all(folder);
}

TEST(CertificateTest, ADamagedKeyFileStopsTheStartAndIsLeftAsItIs) {
    const fs::path folder = FreshFolder("damaged");
    fs::create_directories(folder);
    Write(folder / "peer-key.pem", "-----BEGIN PRIVATE KEY-----\nnot a key\n");
    try {
        Certificate::LoadOrCreate(folder);
        ADD_FAILURE() << "started on a damaged key";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("peer-key.pem"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Read(folder / "peer-key.pem"), "-----BEGIN PRIVATE KEY-----\nnot a key\n");
    fs::remove_all(folder);
}

}  // namespace
