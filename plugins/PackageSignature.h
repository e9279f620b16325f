#pragma once
// Detached Ed25519 signatures of packages. A package is trusted only when the signature file
// beside it (the package's name + ".sig", the 64 signature bytes) verifies over the whole package
// against the maker's public key compiled into the program.
#include <string>

#include "platform/runtime/UnicodeString.h"

namespace PackageSignature {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;
// Packages are verified whole in memory; a longer file is refused unread.
constexpr size_t kMaxPackageBytes = 256u * 1024u * 1024u;

// The name of the signature file of a package file or address.
UnicodeString SignatureName(const UnicodeString& package);

// The raw public key that packages are verified against: the build's key unless replaced.
std::string TrustedKey();
// Replaces the trusted key for this process (a test's own key pair); an empty key restores the
// build's key.
void SetTrustedKey(const std::string& rawPublicKey);

// True when `signature` is a valid Ed25519 signature of `data` under `rawPublicKey`.
bool Verify(const std::string& data, const std::string& signature, const std::string& rawPublicKey);

// Checks a package file against its signature file with the trusted key; empty when it verifies,
// else the Dutch reason why it is refused.
UnicodeString CheckPackage(const UnicodeString& packagePath, const UnicodeString& signaturePath);

}  // namespace PackageSignature
