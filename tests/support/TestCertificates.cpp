/*
 * Makes P-256 certificate authorities and server certificates in memory with OpenSSL and hands
 * them out as PEM text. A TestAuthority signs its own certificate in the constructor, and Issue
 * then signs server certificates with the same key. The shared authorities and identities are
 * function statics, made on first use and kept until the process ends. TrustTestAuthority passes
 * the trusted authority's PEM to HttpSession, whose setting is shared by the whole process.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

#include "platform/runtime/Http.h"

namespace testsupport {

namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  Check(key != nullptr, "key");
  return key;
}

// The data pointer leads into the BIO's own buffer, which has no closing null, so the text is
// copied by length before the BIO is freed.
std::string ToPem(X509* certificate) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, certificate);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<size_t>(n));
  BIO_free(bio);
  return pem;
}

std::string ToPem(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<size_t>(n));
  BIO_free(bio);
  return pem;
}

// The context lets OpenSSL work out values such as "hash" from the certificate's public key and
// "keyid" from the issuer's key identifier. X509_add_ext stores a copy, so the extension made here
// is freed.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  Check(extension != nullptr, "extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// A certificate valid from a day ago to a day ahead, with `subject` as its common name.
X509* NewCertificate(const std::string& subject, EVP_PKEY* key) {
  // Shared by all certificates of the process, so no two from here carry the same serial number,
  // even under one issuer.
  static std::atomic<long> serial{1};
  X509* certificate = X509_new();
  // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -86400);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(subject.c_str()), -1,
                             -1, 0);
  return certificate;
}

}  // namespace

// Frees the pair also when the TestAuthority constructor throws halfway, since keys_ is complete
// by then; both free functions accept null.
struct TestAuthority::Keys {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  ~Keys() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

TestAuthority::TestAuthority(const std::string& name) : keys_(std::make_unique<Keys>()) {
  keys_->key = NewKey();
  X509* certificate = NewCertificate(name, keys_->key);
  keys_->certificate = certificate;
  // Issuer and subject are the same name, which makes this a self-signed root.
  X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
  AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
  // Issue depends on this identifier: its "keyid" extension copies it from the authority's
  // certificate.
  AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers the names and extensions set above. X509_sign
  // returns the signature's size, or 0 on failure.
  Check(X509_sign(certificate, keys_->key, EVP_sha256()) > 0, "sign authority");
  certificatePem_ = ToPem(certificate);
}

// Defined here, where Keys is complete, as unique_ptr needs that to delete it.
TestAuthority::~TestAuthority() = default;

TestIdentity TestAuthority::Issue(const std::vector<std::string>& names) const {
  EVP_PKEY* key = NewKey();
  X509* certificate = NewCertificate("loopback test server", key);
  X509_set_issuer_name(certificate, X509_get_subject_name(keys_->certificate));
  std::string alternative;
  for (const std::string& n : names) alternative += (alternative.empty() ? "" : ",") + n;
  AddExtension(certificate, keys_->certificate, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(certificate, keys_->certificate, NID_ext_key_usage, "serverAuth");
  AddExtension(certificate, keys_->certificate, NID_subject_alt_name, alternative);
  AddExtension(certificate, keys_->certificate, NID_authority_key_identifier, "keyid");
  // Signed with the authority's key; the server's own key goes only into the identity.
  Check(X509_sign(certificate, keys_->key, EVP_sha256()) > 0, "sign server");
  TestIdentity identity{ToPem(certificate) + certificatePem_, ToPem(key)};
  X509_free(certificate);
  EVP_PKEY_free(key);
  return identity;
}

const TestAuthority& TestAuthority::Trusted() {
  static const TestAuthority authority("Orvelin test authority");
  return authority;
}

const TestAuthority& TestAuthority::Untrusted() {
  static const TestAuthority authority("Orvelin untrusted test authority");
  return authority;
}

const TestIdentity& TestAuthority::TrustedServer() {
  static const TestIdentity identity = Trusted().Issue({"IP:127.0.0.1", "DNS:localhost"});
  return identity;
}

const TestIdentity& TestAuthority::UntrustedServer() {
  static const TestIdentity identity = Untrusted().Issue({"IP:127.0.0.1", "DNS:localhost"});
  return identity;
}

TrustTestAuthority::TrustTestAuthority() { HttpSession::SetTrustedAuthorities(TestAuthority::Trusted().CertificatePem()); }

TrustTestAuthority::~TrustTestAuthority() { HttpSession::SetTrustedAuthorities(""); }

}  // namespace testsupport
