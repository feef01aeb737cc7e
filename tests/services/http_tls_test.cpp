// The socket client's TLS against an https server on the loopback address with a certificate
// made for the test: it must succeed only when the certificate is trusted and names the host.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "http_loopback_server.hpp"
#include "platform/services/curl_http_client.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

// Holds the paths of two PEM files, not their contents; the files lie in the directory given to
// make_certificate().
struct Credentials {
  std::string certificate;
  std::string key;
};

// Opens the file, lets write fill it and closes it whatever write returned. The OpenSSL PEM
// writers return 1 on success, so any other result counts as a failure.
bool write_pem(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  bool ok = write(file) == 1;
  std::fclose(file);
  return ok;
}

// A self-signed certificate for one IP address, valid for a day.
Credentials make_certificate(const std::filesystem::path& dir, const std::string& ip) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // The validity starts a minute in the past, so that a small difference in clocks does not make
  // the certificate not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("loopback"), -1, -1, 0);
  // Issuer and subject are the same and the certificate is signed with its own key, so the file
  // can itself be given to a client as the certificate to trust.
  X509_set_issuer_name(cert, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  // The host is matched against this entry; the common name "loopback" equals neither of the
  // addresses used below.
  auto san = "IP:" + ip;
  X509_EXTENSION* extension =
      X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, san.c_str());
  X509_add_ext(cert, extension, -1);
  // X509_add_ext stores a copy, so the extension is still owned here and has to be freed.
  X509_EXTENSION_free(extension);
  // Signing comes last because the signature covers the fields and the extension set above.
  X509_sign(cert, key, EVP_sha256());
  // The address is part of the file names, so certificates for different addresses can share a
  // directory.
  Credentials files{(dir / (ip + ".crt")).string(), (dir / (ip + ".key")).string()};
  write_pem(files.certificate, [&](FILE* f) { return PEM_write_X509(f, cert); });
  write_pem(files.key, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  });
  X509_free(cert);
  EVP_PKEY_free(key);
  return files;
}

class HttpsLoopback {
 public:
  explicit HttpsLoopback(const Credentials& credentials)
      : server_(std::make_unique<httplib::SSLServer>(credentials.certificate.c_str(),
                                                     credentials.key.c_str())) {
    // The route is added before start(), so the server does not run without it.
    server_.routes().Get("/secret", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("over tls", "text/plain");
    });
    server_.start();
  }
  std::string url() const { return server_.url("/secret"); }

 private:
  testing::LoopbackServer server_;
};

TEST(CurlHttpClientTls, OnlyATrustedCertificateForTheHostIsAccepted) {
  testing::ScratchDir dir;
  auto right = make_certificate(dir.path(), "127.0.0.1");
  auto wrong_host = make_certificate(dir.path(), "127.0.0.9");
  HttpsLoopback good(right);
  HttpsLoopback misnamed(wrong_host);

  CurlHttpClient trusting({{}, right.certificate});
  auto response = trusting.get_blocking({good.url(), 5});
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.body, "over tls");

  CurlHttpClient system_trust;
  // The server is the one that just answered and only the trust differs: a certificate made for
  // this test is in no system store.
  auto untrusted = system_trust.get_blocking({good.url(), 5});
  EXPECT_NE(untrusted.error.find("certificate rejected"), std::string::npos) << untrusted.error;
  EXPECT_TRUE(untrusted.body.empty());

  CurlHttpClient trusting_other({{}, wrong_host.certificate});
  auto mismatch = trusting_other.get_blocking({misnamed.url(), 5});
  EXPECT_NE(mismatch.error.find("certificate rejected"), std::string::npos) << mismatch.error;
}

}  // namespace
}  // namespace skycar
