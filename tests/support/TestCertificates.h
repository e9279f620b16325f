#pragma once
// Certificate authorities made at test time, for HTTPS test servers on the loopback address. Keys
// live only in the test process; nothing is written to disk or trusted beyond it.
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct TestIdentity {
  std::string CertificatePem;  // the server's certificate, then its authority's
  std::string KeyPem;
};

class TestAuthority {
 public:
  explicit TestAuthority(const std::string& name);
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  // The authority's own certificate: what a client trusts.
  const std::string& CertificatePem() const { return certificatePem_; }
  // A server certificate for the given names ("IP:127.0.0.1", "DNS:localhost"), signed by this
  // authority.
  TestIdentity Issue(const std::vector<std::string>& names) const;

  // The one the test process trusts (HttpSession::SetTrustedAuthorities), and one it does not.
  static const TestAuthority& Trusted();
  static const TestAuthority& Untrusted();
  // A certificate of the trusted authority for 127.0.0.1, and one of the untrusted authority.
  static const TestIdentity& TrustedServer();
  static const TestIdentity& UntrustedServer();

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
  std::string certificatePem_;
};

// Makes the test process trust TestAuthority::Trusted() in place of the system's authorities, for
// as long as it lives.
class TrustTestAuthority {
 public:
  TrustTestAuthority();
  ~TrustTestAuthority();
  TrustTestAuthority(const TrustTestAuthority&) = delete;
  TrustTestAuthority& operator=(const TrustTestAuthority&) = delete;
};

}  // namespace testsupport
