#include "core/libShortcut.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/libFile.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Streams.h"

namespace {

// More than any link needs: a report link's first line names a path, a shell link holds a few
// paths and some metadata.
constexpr int64_t kMaxLinkBytes = 1 << 20;

// The leading bytes of a file, at most `limit` of them; null when the file is larger.
std::optional<std::string> ReadPrefix(const UnicodeString& path, int64_t limit, bool refuseLarger) {
  TFileStream stream(path, fmOpenRead | fmShareDenyWrite);
  const int64_t size = stream.Size();
  if (refuseLarger && size > limit) return std::nullopt;
  std::string bytes(static_cast<size_t>(std::min(size, limit)), '\0');
  bytes.resize(static_cast<size_t>(std::max<int64_t>(0, stream.Read(bytes.data(), static_cast<int64_t>(bytes.size())))));
  return bytes;
}

bool IsInside(const UnicodeString& target, const UnicodeString& folder) {
  const UnicodeString root = FileSystem::CanonicalPath(folder);
  return !root.IsEmpty() && target.StartsWith(IncludeTrailingPathDelimiter(root));
}

// The target's real path when the caller allows it, else empty.
UnicodeString AllowedTarget(const UnicodeString& target, const std::vector<UnicodeString>& allowedFolders,
                            const UnicodeString& extension) {
  const UnicodeString real = FileSystem::CanonicalPath(target);
  if (real.IsEmpty() || !FileSystem::FileExists(real)) {
    Diag::SendError(u"ResolveShortCut: target missing: " + target);
    return {};
  }
  const bool extensionOk = extension.IsEmpty() || ExtractFileExt(real).EqualsIC(extension);
  const bool placeOk = std::any_of(allowedFolders.begin(), allowedFolders.end(),
                                   [&](const UnicodeString& folder) { return IsInside(real, folder); });
  if (extensionOk && placeOk) return real;
  Diag::SendError(u"ResolveShortCut: target not allowed: " + real);
  return {};
}

// The first line of a report link joined to the link's folder. Links written on the original
// platform use "\", which is read as "/"; a leading separator never makes the path absolute.
UnicodeString ReportLinkTarget(const UnicodeString& path) {
  const std::optional<std::string> bytes = ReadPrefix(path, kMaxLinkBytes, false);
  const std::string_view text(*bytes);
  const UnicodeString line = ReplaceForwardSlashes(CodePage::FromCp1252(text.substr(0, text.find_first_of("\r\n"))));
  const UnicodeString folder = ExtractFilePath(path);
  const UnicodeString joined =
      line.StartsWith(u"/") ? ExcludeTrailingPathDelimiter(folder) + line : IncludeTrailingPathDelimiter(folder) + line;
  return ExpandFileName(joined);
}

// ---- Shell links ---------------------------------------------------------------------------------

// Little-endian fields of a byte image, every access checked against its end.
class Image {
 public:
  explicit Image(std::string_view bytes) : bytes_(bytes) {}
  size_t size() const { return bytes_.size(); }
  uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) | static_cast<uint32_t>(U16(at + 2)) << 16; }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8);
  }
  std::string_view Bytes(size_t at, size_t count) const {
    Need(at, count);
    return bytes_.substr(at, count);
  }
  // A zero-terminated 8-bit string in the ANSI code page.
  UnicodeString AnsiZ(size_t at) const {
    Need(at, 1);
    const size_t end = bytes_.find('\0', at);
    if (end == std::string_view::npos) Fail();
    return CodePage::FromCp1252(bytes_.substr(at, end - at));
  }
  // A zero-terminated UTF-16LE string.
  UnicodeString WideZ(size_t at) const {
    for (size_t end = at;; end += 2) {
      if (U16(end) == 0) return UnicodeString::FromUtf16LE(bytes_.substr(at, end - at));
    }
  }
  [[noreturn]] static void Fail() { throw Exception(u"Unable to load IShellLink"); }

 private:
  unsigned Byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  void Need(size_t at, size_t count) const {
    if (at > bytes_.size() || count > bytes_.size() - at) Fail();
  }
  std::string_view bytes_;
};

constexpr uint32_t kHeaderSize = 0x4C;
constexpr char kShellLinkClassId[16] = {'\x01', '\x14', '\x02', '\x00', '\x00', '\x00', '\x00', '\x00',
                                        '\xC0', '\x00', '\x00', '\x00', '\x00', '\x00', '\x00', '\x46'};
enum LinkFlags : uint32_t {
  HasLinkTargetIdList = 0x1,
  HasLinkInfo = 0x2,
  HasName = 0x4,
  HasRelativePath = 0x8,
  IsUnicode = 0x80,
  ForceNoLinkInfo = 0x100,
};
constexpr uint32_t kVolumeIdAndLocalBasePath = 0x1;

struct ShellLinkPaths {
  UnicodeString localBasePath;  // as the link's machine wrote it, with its suffix
  UnicodeString relativePath;   // relative to the link's folder
};

UnicodeString LocalBasePath(const Image& image, size_t info) {
  const uint32_t headerSize = image.U32(info + 4);
  const uint32_t flags = image.U32(info + 8);
  if (!(flags & kVolumeIdAndLocalBasePath)) return {};
  if (headerSize >= 0x24) return image.WideZ(info + image.U32(info + 28)) + image.WideZ(info + image.U32(info + 32));
  return image.AnsiZ(info + image.U32(info + 16)) + image.AnsiZ(info + image.U32(info + 24));
}

ShellLinkPaths ParseShellLink(std::string_view bytes) {
  const Image image(bytes);
  if (image.U32(0) != kHeaderSize || image.Bytes(4, 16) != std::string_view(kShellLinkClassId, 16)) Image::Fail();
  const uint32_t flags = image.U32(0x14);
  size_t at = kHeaderSize;
  if (flags & HasLinkTargetIdList) at += 2 + image.U16(at);
  ShellLinkPaths paths;
  if (flags & HasLinkInfo) {
    const uint32_t infoSize = image.U32(at);
    image.Bytes(at, infoSize);
    if (!(flags & ForceNoLinkInfo)) paths.localBasePath = LocalBasePath(image, at);
    at += infoSize;
  }
  // String data in their fixed order; only the name may come before the relative path.
  const size_t unit = (flags & IsUnicode) ? 2 : 1;
  for (const uint32_t flag : {HasName, HasRelativePath}) {
    if (!(flags & flag)) continue;
    const size_t count = image.U16(at);
    const std::string_view text = image.Bytes(at + 2, count * unit);
    at += 2 + count * unit;
    if (flag == HasRelativePath) {
      paths.relativePath = unit == 2 ? UnicodeString::FromUtf16LE(text) : CodePage::FromCp1252(text);
    }
  }
  return paths;
}

// The target a shell link names on this machine: its relative path from the link's folder, else a
// local path that is already absolute here. A drive or network path of another machine names
// nothing here.
UnicodeString ShellLinkTarget(const UnicodeString& path) {
  const std::optional<std::string> bytes = ReadPrefix(path, kMaxLinkBytes, true);
  if (!bytes) Image::Fail();
  const ShellLinkPaths paths = ParseShellLink(*bytes);
  if (!paths.relativePath.IsEmpty()) {
    return ExpandFileName(IncludeTrailingPathDelimiter(ExtractFilePath(path)) + ReplaceForwardSlashes(paths.relativePath));
  }
  if (paths.localBasePath.StartsWith(u"/")) return ExpandFileName(paths.localBasePath);
  throw Exception(u"Unable to resolve IShellLink");
}

UnicodeString ResolveLinkFile(const UnicodeString& path, const char16_t* title,
                              UnicodeString (*target)(const UnicodeString&), const std::vector<UnicodeString>& allowed,
                              const UnicodeString& extension) {
  try {
    return AllowedTarget(target(path), allowed, extension);
  } catch (const std::exception& e) {
    Diag::SendException(title, e);
    return {};
  }
}

}  // namespace

UnicodeString ResolveShortCut(const UnicodeString& path, const std::vector<UnicodeString>& allowedFolders,
                              const UnicodeString& targetExtension) {
  if (FileSystem::IsSymbolicLink(ExcludeTrailingPathDelimiter(path))) {
    return AllowedTarget(path, allowedFolders, targetExtension);
  }
  if (!FileSystem::FileExists(path)) return {};
  if (FileSystem::FileSize(path) == 0) return path;
  const UnicodeString extension = ExtractFileExt(path).UpperCase();
  if (extension == u".QLNK") {
    return ResolveLinkFile(path, u"ResolveShortCut (1)", ReportLinkTarget, allowedFolders, targetExtension);
  }
  if (extension == u".LNK") {
    return ResolveLinkFile(path, u"ResolveShortCut (2)", ShellLinkTarget, allowedFolders, targetExtension);
  }
  return path;
}
