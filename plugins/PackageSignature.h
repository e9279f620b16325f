#pragma once
// Signed manifests of packages. A package is trusted only through its signature file (the
// package's name + ".sig"): a manifest that names what the package is, signed with Ed25519 against
// the maker's public key compiled into the program. The signature file is UTF-8 text with LF line
// ends, each line key=value, in exactly this order:
//
//   orvelin-manifest=1
//   type=plugin            (program, help, reports or plugin)
//   name=Kaart             (the plug-in's name, as its description gives it)
//   version=1.2            (a dotted version, as in a description)
//   sha256=<64 lower-case hexadecimal digits of the package's SHA-256>
//   signature=<128 lower-case hexadecimal digits>
//
// The signature covers the bytes of the first five lines, their line ends included. So a signature
// is bound to one package's bytes, its kind, its name and its version: it cannot be moved to
// another plug-in, nor an older package be passed off as a newer one.
#include <optional>
#include <string>

#include "platform/runtime/UnicodeString.h"
#include "plugins/OrvVersion.h"

namespace PackageSignature {

constexpr int kPublicKeyBytes = 32;
constexpr int kSignatureBytes = 64;
// Packages are verified and unpacked whole in memory; a longer file is refused unread.
constexpr size_t kMaxPackageBytes = 256u * 1024u * 1024u;
// A manifest is a few lines; anything longer is no manifest.
constexpr size_t kMaxManifestBytes = 4096;

struct Manifest {
  int Type = 0;  // a Plugin::Type
  UnicodeString Name;
  OrvVersion Version{0, 0, 0, 0};
  std::string Sha256;  // 32 raw bytes
};

// The name of the signature file of a package file or address.
UnicodeString SignatureName(const UnicodeString& package);

// The raw public key that packages are verified against: the build's key unless replaced.
std::string TrustedKey();
// Replaces the trusted key for this process (a test's own key pair); an empty key restores the
// build's key.
void SetTrustedKey(const std::string& rawPublicKey);

// True when `signature` is a valid Ed25519 signature of `data` under `rawPublicKey`.
bool Verify(const std::string& data, const std::string& signature, const std::string& rawPublicKey);

std::string Sha256(const std::string& data);
// The signed part of a manifest (the first five lines), as the maker's signing tool writes it.
std::string SignedPart(const Manifest& manifest);

// The manifest of a signature file when its signature verifies with the trusted key; else nothing,
// and `refusal` says why (Dutch).
std::optional<Manifest> ReadManifest(const std::string& signatureFile, UnicodeString& refusal);
// The manifest when it verifies and names exactly these package bytes; else nothing, with the
// reason in `refusal`.
std::optional<Manifest> CheckPackage(const std::string& package, const std::string& signatureFile,
                                     UnicodeString& refusal);

}  // namespace PackageSignature
