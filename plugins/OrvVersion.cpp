#include "plugins/OrvVersion.h"

#include <ctime>
#include <memory>
#include <string>

#include "platform/runtime/Environment.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Streams.h"
#include "plugins/Plugin.h"

namespace {

// Tree files from this magic number on keep the packed version further into their header.
constexpr uint32_t kNewTreeMagic = 0x7E3C1300;
// The At values are byte offsets from the start of the file and must leave four bytes inside the
// header size: 840 + 4 = 844 is exactly the end of the old header, 916 + 4 = 920 lies well within
// the new one.
constexpr size_t kNewTreeHeader = 1964;
constexpr size_t kNewTreeVersionAt = 916;
constexpr size_t kOldTreeHeader = 844;
constexpr size_t kOldTreeVersionAt = 840;

// Puts the lowest byte first whatever the byte order of the machine, and needs no aligned address.
uint32_t ReadU32(const unsigned char* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The leading digits of `text` from `index` on, stepping over the one character that ends them.
uint32_t TakeDigits(const UnicodeString& text, int& index) {
  uint32_t value = 0;
  while (index <= text.Length() && text[index] >= u'0' && text[index] <= u'9') {
    value = value * 10 + static_cast<uint32_t>(text[index] - u'0');
    ++index;
  }
  ++index;
  return value;
}

// The packed version of a tree file's header; 0 when it cannot be read.
uint32_t PackedTreeVersion(const UnicodeString& fileName) {
  try {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    unsigned char magic[4];
    if (stream.Read(magic, 4) != 4) return 0;
    // The magic number is itself part of the header. Without going back, the header would be read
    // from byte 4 and the offsets would be off by four.
    stream.Seek(0, soBeginning);
    const bool newLayout = ReadU32(magic) >= kNewTreeMagic;
    const size_t size = newLayout ? kNewTreeHeader : kOldTreeHeader;
    const size_t at = newLayout ? kNewTreeVersionAt : kOldTreeVersionAt;
    std::string header(size, '\0');
    // A file that ends inside its header counts as unreadable, even if the version bytes
    // themselves are present.
    if (stream.Read(header.data(), static_cast<int64_t>(size)) != static_cast<int64_t>(size)) return 0;
    return ReadU32(reinterpret_cast<const unsigned char*>(header.data()) + at);
  } catch (const Exception&) {
    return 0;
  }
}

// The most digits a part may have: every such number fits 32 bits.
constexpr int kMaxPartDigits = 9;

// One part of a dotted version: plain decimal digits only. A sign, a blank or an overlong number
// would otherwise read as a huge (so always newer) value.
uint32_t ReadPart(const UnicodeString& part, const UnicodeString& text) {
  // Nine digits give at most 999999999, below the 32-bit limit of 4294967295, so the sum below
  // cannot overflow. The message quotes the whole version text, not just the bad part.
  if (part.IsEmpty() || part.Length() > kMaxPartDigits) throw EConvertError(u"'" + text + u"' is geen geldig versienummer");
  uint32_t value = 0;
  for (const char16_t c : part.view()) {
    if (c < u'0' || c > u'9') throw EConvertError(u"'" + text + u"' is geen geldig versienummer");
    value = value * 10 + static_cast<uint32_t>(c - u'0');
  }
  return value;
}

}  // namespace

// A single text argument is taken as a file name; a dotted version needs the constructor with the
// beta argument. The beta flag starts out set here and stays so for a tree file.
OrvVersion::OrvVersion(const UnicodeString& fileName) : status_(NotRead), fileName_(fileName) {
  LoadFromFile(fileName);
}

// Leaves the beta flag at its default, true. Comparisons with such a value therefore rank build 0
// above the other builds.
OrvVersion::OrvVersion(uint32_t major, uint32_t minor, uint32_t release, uint32_t build)
    : major_(major), minor_(minor), release_(release), build_(build) {}

OrvVersion::OrvVersion(const UnicodeString& text, bool beta) : beta_(beta) { SetText(text); }

OrvVersion OrvVersion::Running() {
  const UnicodeString number = ProgramInfo::VersionNumberText();
  int index = 1;
  const uint32_t major = TakeDigits(number, index);
  const uint32_t minor = TakeDigits(number, index);
  TakeDigits(number, index);
  const uint32_t beta = TakeDigits(number, index);
  const uint32_t candidate = static_cast<uint32_t>(ProgramInfo::ReleaseCandidateNumber());
  OrvVersion running(major, minor, candidate, ProgramInfo::IsBeta() ? beta : 0);
  running.fileName_ = Environment::ExecutablePath();
  return running;
}

void OrvVersion::LoadFromFile(const UnicodeString& fileName) {
  if (!FileSystem::FileExists(fileName)) {
    status_ = Unreadable;
    return;
  }
  // A Linux program file carries no version resource: the running one knows its own version.
  if (FileSystem::CanonicalPath(fileName) == FileSystem::CanonicalPath(Environment::ExecutablePath())) {
    // Takes over the numbers alone; the beta flag and the file name of this object stay as they
    // were.
    const OrvVersion running = Running();
    major_ = running.major_, minor_ = running.minor_, release_ = running.release_, build_ = running.build_;
    status_ = Valid;
    return;
  }
  const UnicodeString extension = ExtractFileExt(fileName).LowerCase();
  if (extension == u".exe") return LoadFromExe(fileName);
  if (extension == u".qvd" || extension == u".orvf") return LoadFromTree(fileName);
  if (extension == u".qplg") return LoadFromPlugin(fileName);
  LoadFromFileDate(fileName);
}

void OrvVersion::LoadFromExe(const UnicodeString&) {
  // Executables of the other platform hold a version resource that nothing here can read.
  status_ = Unreadable;
}

// A header that cannot be read arrives as 0, which SetPacked turns into the status Unreadable.
void OrvVersion::LoadFromTree(const UnicodeString& fileName) { SetPacked(PackedTreeVersion(fileName)); }

void OrvVersion::LoadFromPlugin(const UnicodeString& fileName) {
  TStringList lines;
  try {
    lines.LoadFromFile(fileName);
  } catch (const Exception&) {
    // A description that cannot be loaded is handled as one without lines, so the version is then
    // whatever Plugin reports for that.
    lines.Clear();
  }
  Plugin description(u"", u"");
  description.ReadDescription(&lines);
  const OrvVersion found = description.GetVersion();
  major_ = found.major_, minor_ = found.minor_, release_ = found.release_, build_ = found.build_;
  beta_ = build_ != 0;
  status_ = Valid;
}

void OrvVersion::LoadFromFileDate(const UnicodeString& fileName) {
  std::optional<FileSystem::FileTime> written;
  try {
    // The stream is opened to find out whether the file can be read: if that throws, `written`
    // stays empty and the status becomes Unreadable.
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    written = FileSystem::ModificationTime(fileName);
  } catch (const Exception&) {
  }
  if (!written) {
    status_ = Unreadable;
    return;
  }
  const std::time_t seconds = std::chrono::system_clock::to_time_t(*written);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_year counts from 1900 and tm_mon from 0, so a file written on 14 March 2024 becomes
  // 2024.3.14. The date is in local time and can differ by a day between time zones.
  major_ = static_cast<uint32_t>(local.tm_year + 1900);
  minor_ = static_cast<uint32_t>(local.tm_mon + 1);
  release_ = static_cast<uint32_t>(local.tm_mday);
  build_ = 0;
  beta_ = false;
  status_ = Valid;
}

void OrvVersion::SetText(const UnicodeString& text) {
  // Clearing first makes parts that the text leaves out zero: "5.2" becomes 5.2.0.0. An empty text
  // is a valid 0.0.0.0.
  major_ = minor_ = release_ = build_ = 0;
  if (text.IsEmpty()) {
    status_ = Valid;
    return;
  }
  UnicodeString rest = text;
  uint32_t* const leading[] = {&major_, &minor_, &release_};
  for (uint32_t* part : leading) {
    // Pos returns 0 when there is no dot; the head is then the whole rest. "5..2" throws on its
    // empty second part, but "5.2." ends after the 2 and is accepted.
    const int dot = rest.Pos(u".");
    const UnicodeString head = dot == 0 ? rest : rest.SubString(1, dot - 1);
    rest = dot == 0 ? UnicodeString() : rest.SubString(dot + 1, rest.Length() - dot);
    *part = ReadPart(head, text);
    if (rest.IsEmpty()) {
      status_ = Valid;
      return;
    }
  }
  // Whatever follows the third dot must be one number: for "1.2.3.4.5" the rest is "4.5", and its
  // dot makes ReadPart throw.
  build_ = ReadPart(rest, text);
  status_ = Valid;
}

void OrvVersion::SetPacked(uint32_t value) {
  if (value == 0) {
    status_ = Unreadable;
    return;
  }
  // From 10000 on, the parts take two decimal digits each: 5020007 is 5.2.0.7. Smaller values have
  // one digit per part: 3010 is 3.0.1.0.
  if (value >= 10000) {
    major_ = value / 1000000 % 100, minor_ = value / 10000 % 100, release_ = value / 100 % 100, build_ = value % 100;
  } else {
    major_ = value / 1000 % 10, minor_ = value / 100 % 10, release_ = value / 10 % 10, build_ = value % 10;
  }
  status_ = Valid;
}

uint32_t OrvVersion::GetPacked() const {
  if (*this > OrvVersion(3, 0, 1, 0)) return major_ * 1000000 + minor_ * 10000 + release_ * 100 + build_;
  return major_ * 1000 + minor_ * 100 + release_ * 10 + build_;
}

int OrvVersion::Rank(const OrvVersion& other) const {
  const uint32_t mine[] = {major_, minor_, release_};
  const uint32_t theirs[] = {other.major_, other.minor_, other.release_};
  // The first differing part decides, compared as a number, so 5.10 ranks above 5.9.
  for (int i = 0; i < 3; ++i) {
    if (mine[i] != theirs[i]) return mine[i] > theirs[i] ? 1 : -1;
  }
  if (build_ == other.build_) return 0;
  // The final version (build 0) comes after its betas.
  if ((beta_ || other.beta_) && (build_ == 0 || other.build_ == 0)) return build_ == 0 ? 1 : -1;
  return build_ > other.build_ ? 1 : -1;
}

bool OrvVersion::operator==(const OrvVersion& other) const {
  // Agrees with a Rank of 0, which also needs four equal numbers. Status, beta flag and file name
  // play no part.
  return major_ == other.major_ && minor_ == other.minor_ && release_ == other.release_ && build_ == other.build_;
}

bool OrvVersion::operator>(const OrvVersion& other) const { return Rank(other) > 0; }

bool OrvVersion::operator<(const OrvVersion& other) const { return Rank(other) < 0; }

bool OrvVersion::IsBeta() const {
  return beta_ && (build_ != 0 || release_ != 0) && *this >= OrvVersion(3, 0, 1, 0);
}

UnicodeString OrvVersion::GetText(const UnicodeString& unreadable) const {
  if (status_ != Valid) return unreadable;
  const UnicodeString text = IntToStr(major_) + u"." + IntToStr(minor_);
  if (release_ != 0) return text + u" RC " + IntToStr(release_);
  if (IsBeta()) return text + u".0." + IntToStr(build_) + u" (Beta)";
  return text;
}

UnicodeString OrvVersion::GetShortText() const {
  if (status_ != Valid) return UnicodeString();
  UnicodeString text = IntToStr(major_);
  if (minor_ != 0 || release_ != 0 || build_ != 0) text += u"." + IntToStr(minor_);
  if (release_ != 0 || build_ != 0) text += u"." + IntToStr(release_);
  if (build_ != 0) text += u"." + IntToStr(build_);
  return text;
}
