/*
 * Decides whether a package may be used, by checking a signed manifest against a public key and
 * the package's bytes against the manifest. CheckPackage first turns away a missing signature file
 * and a package of the wrong size, then lets ReadManifest split the file, decode its values and
 * verify the signature, and last compares digests. A refusal comes back as an empty optional with
 * a Dutch text in refusal. The key in use is shared by the whole process behind one mutex.
 */
#include "plugins/PackageSignature.h"

#include <openssl/evp.h>

#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Translate.h"
#include "platform/runtime/Exception.h"

namespace PackageSignature {

namespace {

std::mutex keyMutex;
// Empty means that the build's key applies. Read and written only with keyMutex held.
std::string replacedKey;

std::string FromHex(const char* hex) {
  std::string bytes;
  for (const char* p = hex; p[0] != 0 && p[1] != 0; p += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
  }
  return bytes;
}

// The position is the type number in a Manifest, so the order must match Plugin::Type: program 0,
// help 1, reports 2, plugin 3.
constexpr const char* kTypeNames[] = {"program", "help", "reports", "plugin"};
// The order SplitLines demands. SignedPart writes the first five by hand in the same order, so the
// two change together.
constexpr const char* kKeys[] = {"orvelin-manifest", "type", "name", "version", "sha256", "signature"};

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, because a byte of 128 or more would give a negative index as a signed char.
  for (const unsigned char c : bytes) {
    hex.push_back(digits[c >> 4]);
    hex.push_back(digits[c & 15]);
  }
  return hex;
}

// Lower-case hexadecimal of exactly `bytes` bytes; nothing for anything else.
std::optional<std::string> FromStrictHex(const std::string& hex, size_t bytes) {
  if (hex.size() != 2 * bytes) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (const char c : {hex[i], hex[i + 1]}) {
      if (c >= '0' && c <= '9') value = value * 16 + (c - '0');
      else if (c >= 'a' && c <= 'f') value = value * 16 + (c - 'a' + 10);
      else return std::nullopt;
    }
    out.push_back(static_cast<char>(value));
  }
  return out;
}

// The six values in their order; nothing when a line is missing, out of order or extra.
std::optional<std::vector<std::string>> SplitLines(const std::string& text) {
  std::vector<std::string> values;
  size_t at = 0;
  for (const char* key : kKeys) {
    const std::string head = std::string(key) + "=";
    const size_t end = text.find('\n', at);
    if (end == std::string::npos || text.compare(at, head.size(), head) != 0) return std::nullopt;
    // For "type=plugin" starting at 19, the head is 5 long and the line feed is at 30, so the
    // value is 30 - 19 - 5 = 6 characters.
    values.push_back(text.substr(at + head.size(), end - at - head.size()));
    at = end + 1;
  }
  if (at != text.size()) return std::nullopt;
  return values;
}

std::optional<int> TypeOf(const std::string& name) {
  for (size_t i = 0; i < std::size(kTypeNames); ++i) {
    if (name == kTypeNames[i]) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

UnicodeString SignatureName(const UnicodeString& package) { return package + u".sig"; }

std::string TrustedKey() {
  std::lock_guard<std::mutex> lock(keyMutex);
  return replacedKey.empty() ? FromHex(ORVELIN_PACKAGE_PUBLIC_KEY) : replacedKey;
}

void SetTrustedKey(const std::string& rawPublicKey) {
  std::lock_guard<std::mutex> lock(keyMutex);
  replacedKey = rawPublicKey;
}

bool Verify(const std::string& data, const std::string& signature, const std::string& rawPublicKey) {
  if (signature.size() != kSignatureBytes || rawPublicKey.size() != kPublicKeyBytes) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                  reinterpret_cast<const unsigned char*>(rawPublicKey.data()), rawPublicKey.size()),
      &EVP_PKEY_free);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 does its own hashing, so OpenSSL wants no digest named here and the whole data in one
  // call.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

std::string Sha256(const std::string& data) {
  std::string digest(32, '\0');
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(digest.data()), &length, EVP_sha256(), nullptr);
  return digest;
}

std::string SignedPart(const Manifest& manifest) {
  // An unknown number is written as an empty type, which TypeOf refuses on reading.
  const bool known = manifest.Type >= 0 && manifest.Type < static_cast<int>(std::size(kTypeNames));
  return std::string("orvelin-manifest=1\n") + "type=" + (known ? kTypeNames[manifest.Type] : "") + "\n" +
         "name=" + manifest.Name.ToUtf8() + "\n" + "version=" + manifest.Version.GetShortText().ToUtf8() + "\n" +
         "sha256=" + Hex(manifest.Sha256) + "\n";
}

std::optional<Manifest> ReadManifest(const std::string& signatureFile, UnicodeString& refusal) {
  // Set in advance so that each early return below carries it; cleared only on success.
  refusal = Tr(u"de handtekening van het pakket is ongeldig");
  if (signatureFile.size() > kMaxManifestBytes) return std::nullopt;
  const std::optional<std::vector<std::string>> values = SplitLines(signatureFile);
  if (!values || (*values)[0] != "1") return std::nullopt;
  const std::optional<int> type = TypeOf((*values)[1]);
  const std::optional<std::string> digest = FromStrictHex((*values)[4], 32);
  const std::optional<std::string> signature = FromStrictHex((*values)[5], kSignatureBytes);
  UnicodeString name;
  if (!type || !digest || !signature || !UnicodeString::TryFromUtf8((*values)[2], name) || name.IsEmpty()) {
    return std::nullopt;
  }
  // The signed bytes are cut from the file itself, not rebuilt from the parsed values. The
  // signature is known to be hexadecimal digits by now, so the last "signature=" starts the sixth
  // line even when the name contains the same text.
  const std::string signedPart = signatureFile.substr(0, signatureFile.rfind("signature="));
  if (!Verify(signedPart, *signature, TrustedKey())) return std::nullopt;
  Manifest manifest;
  manifest.Type = *type;
  manifest.Name = name;
  manifest.Sha256 = *digest;
  try {
    // A version that does not parse is refused like a bad signature.
    manifest.Version = OrvVersion(UnicodeString::FromUtf8((*values)[3]), false);
  } catch (const Exception&) {
    return std::nullopt;
  }
  refusal = UnicodeString();
  return manifest;
}

std::optional<Manifest> CheckPackage(const std::string& package, const std::string& signatureFile,
                                     UnicodeString& refusal) {
  if (signatureFile.empty()) {
    refusal = Tr(u"het pakket is niet ondertekend");
    return std::nullopt;
  }
  if (package.empty() || package.size() > kMaxPackageBytes) {
    refusal = Tr(u"het pakket is leeg of te groot");
    return std::nullopt;
  }
  std::optional<Manifest> manifest = ReadManifest(signatureFile, refusal);
  if (manifest && Sha256(package) != manifest->Sha256) {
    refusal = Tr(u"de handtekening van het pakket is ongeldig");
    return std::nullopt;
  }
  return manifest;
}

}  // namespace PackageSignature
