#pragma once
// Packages for the tests: zip archives written byte by byte (so that hostile members can be made
// too) and signed with a key pair made for the test process.
#include <openssl/evp.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plugins/PackageSignature.h"
#include "plugins/Plugin.h"

namespace pluginfixture {

struct Member {
  std::string name;
  std::string data;
  bool link = false;     // a Unix symbolic link whose target is `data`
  bool deflate = false;  // deflated rather than stored
};

inline void Put16(std::string& out, uint32_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8 & 0xFF));
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

inline std::string Deflated(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A zip archive of the members, in order.
inline std::string Zip(const std::vector<Member>& members) {
  std::string out, central;
  for (const Member& m : members) {
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size()));
    const std::string stored = m.deflate ? Deflated(m.data) : m.data;
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint16_t method = m.deflate ? 8 : 0;
    Put32(out, 0x04034B50), Put16(out, 20), Put16(out, 0x0800), Put16(out, method), Put32(out, 0);
    Put32(out, crc), Put32(out, uint32_t(stored.size())), Put32(out, uint32_t(m.data.size()));
    Put16(out, uint16_t(m.name.size())), Put16(out, 0);
    out += m.name + stored;
    Put32(central, 0x02014B50), Put16(central, 3 << 8 | 20), Put16(central, 20), Put16(central, 0x0800);
    Put16(central, method), Put32(central, 0), Put32(central, crc), Put32(central, uint32_t(stored.size()));
    Put32(central, uint32_t(m.data.size())), Put16(central, uint16_t(m.name.size())), Put16(central, 0);
    Put16(central, 0), Put16(central, 0), Put16(central, 0);
    const uint32_t mode = m.link ? 0120777 : (!m.name.empty() && m.name.back() == '/') ? 040755 : 0100644;
    Put32(central, mode << 16), Put32(central, offset);
    central += m.name;
  }
  const uint32_t at = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054B50), Put16(out, 0), Put16(out, 0), Put16(out, uint16_t(members.size()));
  Put16(out, uint16_t(members.size())), Put32(out, uint32_t(central.size())), Put32(out, at), Put16(out, 0);
  return out;
}

// An Ed25519 key pair of the test; its public key becomes the trusted one while it lives.
class SigningKey {
 public:
  SigningKey() {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY_keygen_init(context);
    EVP_PKEY_keygen(context, &key_);
    EVP_PKEY_CTX_free(context);
    size_t length = PackageSignature::kPublicKeyBytes;
    publicKey_.resize(length);
    EVP_PKEY_get_raw_public_key(key_, reinterpret_cast<unsigned char*>(publicKey_.data()), &length);
    PackageSignature::SetTrustedKey(publicKey_);
  }
  ~SigningKey() {
    PackageSignature::SetTrustedKey(std::string());
    EVP_PKEY_free(key_);
  }
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;

  std::string Sign(const std::string& data) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_);
    size_t length = PackageSignature::kSignatureBytes;
    std::string signature(length, '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(data.data()), data.size());
    EVP_MD_CTX_free(context);
    return signature;
  }
  const std::string& PublicKey() const { return publicKey_; }

  // The signature file of `package`: its manifest naming the plug-in, signed.
  std::string SignatureFile(const std::string& package, const std::string& name, const std::string& version = "1",
                            int type = Plugin::PlugIn) const {
    PackageSignature::Manifest manifest;
    manifest.Type = type;
    manifest.Name = UnicodeString::FromUtf8(name);
    manifest.Version = OrvVersion(UnicodeString::FromUtf8(version), false);
    manifest.Sha256 = PackageSignature::Sha256(package);
    const std::string part = PackageSignature::SignedPart(manifest);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : Sign(part)) hex += std::string{digits[c >> 4], digits[c & 15]};
    return part + "signature=" + hex + "\n";
  }

 private:
  EVP_PKEY* key_ = nullptr;
  std::string publicKey_;
};

}  // namespace pluginfixture
