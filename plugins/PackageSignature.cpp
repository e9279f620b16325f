#include "plugins/PackageSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <mutex>

#include "core/Translate.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"

namespace PackageSignature {

namespace {

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

std::mutex keyMutex;
std::string replacedKey;

std::string FromHex(const char* hex) {
  std::string bytes;
  for (const char* p = hex; p[0] != 0 && p[1] != 0; p += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
  }
  return bytes;
}

std::string ReadLimited(const UnicodeString& path) {
  const int64_t size = FileSystem::FileSize(path);
  if (size < 0 || static_cast<uint64_t>(size) > kMaxPackageBytes) return std::string();
  return FileSystem::ReadFileBytes(path, false);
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
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

UnicodeString CheckPackage(const UnicodeString& packagePath, const UnicodeString& signaturePath) {
  if (!FileSystem::FileExists(signaturePath)) return Tr(u"het pakket is niet ondertekend");
  try {
    const std::string signature = ReadLimited(signaturePath);
    const std::string data = ReadLimited(packagePath);
    if (data.empty()) return Tr(u"het pakket is leeg of te groot");
    if (!Verify(data, signature, TrustedKey())) return Tr(u"de handtekening van het pakket is ongeldig");
  } catch (const Exception& e) {
    return e.Message;
  }
  return UnicodeString();
}

}  // namespace PackageSignature
