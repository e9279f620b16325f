#include "tree/StamboomContainer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/SystemTexts.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "core/sFrmLog.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Streams.h"
#include "recordfiles/FaultInjection.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

constexpr const char16_t* kFileWord = u"file";
constexpr int64_t kMaxMemberLength = 0xFFFFFFFFll;
constexpr size_t kCompareChunk = 65536;
// How much of a member is copied before its disk writes are started.
constexpr int64_t kWritebackStep = int64_t{16} << 20;
// The members of a sound tree: its settings file and 50 work files.
constexpr int kTreeMembers = 51;

UnicodeString UnicodeNumber(uint64_t n) { return UnicodeString::FromUtf8(std::to_string(n)); }

// The first occurrence of `from` in `text`, case ignored, replaced by `to`.
UnicodeString ReplaceFirstIC(const UnicodeString& text, const UnicodeString& from, const UnicodeString& to) {
  if (from.IsEmpty()) return text;
  const int at = text.LowerCase().Pos(from.LowerCase());
  if (at == 0) return text;
  UnicodeString result = text;
  result.Delete(at, from.Length());
  result.Insert(to, at);
  return result;
}

bool ReadWord(TStream& in, uint32_t& value) { return in.Read(&value, sizeof value) == sizeof value; }

// The stored name of a block, read after its length.
bool ReadName(TStream& in, uint32_t length, bool wide, UnicodeString& name) {
  std::string bytes(static_cast<size_t>(length) * (wide ? 2 : 1), '\0');
  if (in.Read(bytes.data(), static_cast<int64_t>(bytes.size())) != static_cast<int64_t>(bytes.size())) return false;
  name = wide ? UnicodeString::FromUtf16LE(bytes) : CodePage::FromCp1252(bytes);
  return true;
}

// A name the unpacking may make in its target folder: a plain file name, and none of the
// separators of the original platform either.
bool IsSafeMemberFileName(const UnicodeString& name) {
  return IsPlainFileName(name) && name.Pos(u"\\") == 0 && name.Pos(u":") == 0;
}

bool IsWideNames(const StamboomRecord& record) { return record.Magic >= StamboomMagic::Huidig; }

bool SameBytes(TStream& a, TStream& b, int64_t count) {
  std::vector<char> left(kCompareChunk);
  std::vector<char> right(kCompareChunk);
  while (count > 0) {
    const int64_t n = std::min<int64_t>(count, static_cast<int64_t>(kCompareChunk));
    if (a.Read(left.data(), n) != n || b.Read(right.data(), n) != n) return false;
    if (std::memcmp(left.data(), right.data(), static_cast<size_t>(n)) != 0) return false;
    count -= n;
  }
  return true;
}

// One member of the container against the file of that name in the folder.
bool MemberMatchesFile(TStream& container, uint32_t length, const UnicodeString& path) {
  if (FileSystem::IsSymbolicLink(path) || FileSystem::FileSize(path) != int64_t(length)) return false;
  TFileStream file(path, fmOpenRead | fmShareDenyNone | fmNoFollow);
  return SameBytes(container, file, length);
}

// A member's bytes from its file into the container. The disk takes each part while the next one
// is copied, rather than all of the container at its Sync.
void CopyMember(TFileStream& file, TSyncFileStream& container, int64_t length) {
  for (int64_t left = length; left > 0;) {
    const int64_t step = std::min(left, kWritebackStep);
    container.CopyFromFile(file, step);
    container.StartWriteback();
    left -= step;
  }
}

}  // namespace

// --- The container format -------------------------------------------------------------------------

namespace StamboomContainer {

UnicodeString MemberName(const UnicodeString& fileName, const UnicodeString& baseName) {
  return ReplaceFirstIC(fileName, baseName, kFileWord);
}

UnicodeString FileNameOf(const UnicodeString& memberName, const UnicodeString& baseName) {
  return ReplaceFirstIC(memberName, kFileWord, baseName);
}

int64_t ReadRecord(const UnicodeString& containerPath, StamboomRecord& record) {
  try {
    TFileStream in(containerPath, fmOpenRead | fmShareDenyWrite);
    return in.Read(&record, sizeof record);
  } catch (const std::exception&) {
    return -1;
  }
}

bool HoldsFolder(const UnicodeString& containerPath, const UnicodeString& folder, const UnicodeString& baseName) {
  try {
    TFileStream in(containerPath, fmOpenRead | fmShareDenyWrite);
    StamboomRecord record;
    if (in.Read(&record, sizeof record) != static_cast<int64_t>(sizeof record)) return false;
    const bool wide = IsWideNames(record);
    const UnicodeString prefix = IncludeTrailingPathDelimiter(folder);
    std::set<UnicodeString> matched;
    for (;;) {
      uint32_t nameLength = 0;
      const int64_t got = in.Read(&nameLength, sizeof nameLength);
      if (got == 0) break;
      UnicodeString stored;
      uint32_t length = 0;
      if (got != sizeof nameLength || nameLength == 0 || nameLength > kMaxNameLength) return false;
      if (!ReadName(in, nameLength, wide, stored) || !ReadWord(in, length)) return false;
      const UnicodeString name = FileNameOf(stored, baseName);
      if (!IsSafeMemberFileName(name) || !MemberMatchesFile(in, length, prefix + name)) return false;
      matched.insert(name);
    }
    std::vector<UnicodeString> files;
    GetStamboomFileList(folder, baseName, files);
    for (const UnicodeString& file : files) {
      if (matched.count(ExtractFileName(file)) == 0) return false;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

MemberCheck CheckMembers(const UnicodeString& containerPath, const UnicodeString& baseName) {
  try {
    TFileStream in(containerPath, fmOpenRead | fmShareDenyWrite);
    StamboomRecord record;
    if (in.Read(&record, sizeof record) != static_cast<int64_t>(sizeof record)) return MemberCheck::Damaged;
    const bool wide = IsWideNames(record);
    std::vector<UnicodeString> files;
    GetStamboomFileList(UnicodeString(), baseName, files);
    std::set<UnicodeString> members;
    for (const UnicodeString& file : files) members.insert(ExtractFileName(file));
    std::set<UnicodeString> seen;
    const int64_t end = in.Size();
    for (;;) {
      uint32_t nameLength = 0;
      const int64_t got = in.Read(&nameLength, sizeof nameLength);
      if (got == 0) return MemberCheck::Sound;
      if (got != sizeof nameLength) return MemberCheck::Damaged;
      if (nameLength == 0 || nameLength > kMaxNameLength) return MemberCheck::Unrecognised;
      UnicodeString stored;
      uint32_t length = 0;
      if (!ReadName(in, nameLength, wide, stored) || !ReadWord(in, length)) return MemberCheck::Damaged;
      const UnicodeString name = FileNameOf(stored, baseName);
      if (members.count(name) == 0 || !seen.insert(name).second) return MemberCheck::Unrecognised;
      if (int64_t(length) > end - in.Position()) return MemberCheck::Damaged;
      in.Seek(length, soCurrent);
    }
  } catch (const std::exception&) {
    return MemberCheck::Damaged;
  }
}

}  // namespace StamboomContainer

// --- Packing and unpacking ------------------------------------------------------------------------

StamboomPacker::StamboomPacker(StamboomRecord& record, const UnicodeString& first, const UnicodeString& second,
                               const UnicodeString& third, Direction direction, IProgress* progress)
    : record_(record), first_(first), second_(second), third_(third), direction_(direction), progress_(progress) {}

UnicodeString StamboomPacker::Caption() const {
  if (direction_ == Direction::Pack) return second_ + u".orvf " + Tr(u"inpakken");
  return second_ + extension_ + u" " + Tr(u"uitpakken");
}

bool StamboomPacker::Run() {
  if (progress_) progress_->SetCaption(Caption());
  return direction_ == Direction::Pack ? Pack() : UnPack();
}

void StamboomPacker::Step() {
  if (progress_) progress_->StepIt();
}

void StamboomPacker::Verbose(const UnicodeString& text) const {
  if (DebugLogging) FrmLog->Write(text);
}

bool StamboomPacker::PackFailure(const UnicodeString& message) {
  FrmLog->Write(message);
  ShowError(message);
  return false;
}

bool StamboomPacker::PackFailure(const UnicodeString& message, const std::exception& error) {
  const UnicodeString reason = UnicodeString::FromUtf8(error.what());
  if (!NamesFullDisk(reason) && !NamesNoWriteAccess(reason)) return PackFailure(message);
  return PackFailure(message + u": " + WriteFailureCause(reason, containerFolder_));
}

bool StamboomPacker::Pack() {
  const UnicodeString& folder = first_;
  // A container kept as a link is saved where the link points, so the link stays a link.
  UnicodeString container = third_;
  if (FileSystem::IsSymbolicLink(container)) {
    const UnicodeString real = FileSystem::CanonicalPath(container);
    if (!real.IsEmpty()) container = real;
  }
  const UnicodeString temp = container + StamboomContainer::kTempSuffix;
  containerFolder_ = ExtractFilePath(ExpandFileName(container));
  Verbose(second_ + u".orvf inpakken");

  std::vector<UnicodeString> members;
  GetStamboomFileList(folder, second_, members);
  if (progress_) progress_->SetRange(static_cast<int>(members.size()) + 1, 0);

  std::unique_ptr<TSyncFileStream> out;
  try {
    // A leftover copy of an earlier failed save (read-only, or even a link) goes first.
    FileSystem::DeleteFile(temp);
    out = std::make_unique<TSyncFileStream>(temp, TSyncFileStream::OpenKind::Create);
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgSave::Pack (1)", e);
    FileSystem::SetReadOnly(container, true);
    // No attribute is changed here: what failed is making the copy.
    return PackFailure(Tr(u"Stamboombestand bewaren: [FOUT] Kan tijdelijk bestand niet maken ") + temp, e);
  }
  // From here on a failure removes the incomplete copy; the old container is never touched.
  auto discard = [&] {
    out.reset();
    FileSystem::DeleteFile(temp);
  };
  auto fail = [&](const UnicodeString& message, const std::exception& error) {
    discard();
    return PackFailure(message, error);
  };

  record_.Magic = StamboomMagic::Huidig;
  record_.PersonCount = personCount_;
  record_.Version = ProgramInfo::PackedVersionNumber();
  Verbose(u"Stamboomrecord schrijven");
  try {
    out->WriteBuffer(&record_, sizeof record_);
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgSave::Pack (2)", e);
    return fail(Tr(u"Stamboombestand bewaren: [FOUT] Kan stamboomrecord niet naar tijdelijk bestand schrijven"), e);
  }
  Step();

  for (const UnicodeString& member : members) {
    if (!PackMember(*out, folder, member)) {
      discard();
      return false;
    }
    Step();
  }

  try {
    out->Sync();
    out->Close();
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgSave::Pack (7)", e);
    return fail(Tr(u"Stamboombestand bewaren: [FOUT] Kan inhoud bestand niet naar tijdelijk bestand schrijven ") +
                    temp,
                e);
  }
  out.reset();
  FaultPoint("container-pack-copy-written");
  // One atomic step from the old container to the new one; a failed rename keeps the complete
  // copy, which the message names.
  if (!FileSystem::MoveFileReplacing(temp, container)) {
    return PackFailure(Tr(u"Stamboombestand bewaren: [FOUT] Kan tijdelijk bestand niet hernoemen ") + temp,
                       EWriteError(FileSystem::LastErrorText()));
  }
  FileSystem::SyncFolder(ExtractFileDir(ExpandFileName(container)));
  FaultPoint("container-pack-renamed");
  FileSystem::SetReadOnly(container, true);
  SetAttributesRecursive(folder, FileSystem::faReadOnly);
  // The lock file is no file of the tree: left read-only, a run that ends without its close leaves a
  // folder whose lock an ordinary user's next run cannot take.
  const UnicodeString lockFile = folder + u"/" + kLockFileName;
  if (FileSystem::FileExists(lockFile)) FileSystem::SetReadOnly(lockFile, false);
  FrmLog->Write(u"Stamboombestand bewaard.");
  return true;
}

bool StamboomPacker::PackMember(TSyncFileStream& out, const UnicodeString& folder, const UnicodeString& path) {
  const UnicodeString fileName = ExtractFileName(path);
  std::unique_ptr<TFileStream> in;
  try {
    // A link in a member's place is never followed: nothing outside the folder goes into the container.
    in = std::make_unique<TFileStream>(IncludeTrailingPathDelimiter(folder) + fileName,
                                       fmOpenRead | fmShareDenyWrite | fmNoFollow);
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgSave::Pack (3)", e);
    return PackFailure(Tr(u"Stamboombestand bewaren: [FOUT] Kan bestand niet openen ") +
                       IncludeTrailingPathDelimiter(folder) + fileName);
  }
  const UnicodeString name = StamboomContainer::MemberName(fileName, second_);
  const uint32_t nameLength = static_cast<uint32_t>(name.Length());
  const int64_t size = in->Size();

  struct Part {
    const char16_t* label;
    const char16_t* message;
  };
  static constexpr Part kParts[] = {
      {u"TDlgSave::Pack (4)",
       u"Stamboombestand bewaren: [FOUT] Kan lengte bestandsnaam niet naar tijdelijk bestand schrijven "},
      {u"TDlgSave::Pack (5)",
       u"Stamboombestand bewaren: [FOUT] Kan bestandsnaam niet naar tijdelijk bestand schrijven "},
      {u"TDlgSave::Pack (6)",
       u"Stamboombestand bewaren: [FOUT] Kan lengte bestand niet naar tijdelijk bestand schrijven "},
      {u"TDlgSave::Pack (7)",
       u"Stamboombestand bewaren: [FOUT] Kan inhoud bestand niet naar tijdelijk bestand schrijven "},
  };
  int part = 0;
  try {
    Verbose(u"Lengte bestandsnaam" + name + u" schrijven (" + UnicodeNumber(nameLength) + u")");
    out.WriteBuffer(&nameLength, sizeof nameLength);
    part = 1;
    Verbose(u"Bestandsnaam " + name + u" schrijven");
    const std::string nameBytes = name.ToUtf16LE();
    out.WriteBuffer(nameBytes.data(), static_cast<int64_t>(nameBytes.size()));
    part = 2;
    // The format has 32 bits for a length: a larger member would corrupt the container.
    if (size > kMaxMemberLength) throw EWriteError(u"Bestand te groot voor de container");
    const uint32_t length = static_cast<uint32_t>(size);
    Verbose(u"Lengte bestand " + name + u" schrijven (" + UnicodeNumber(length) + u")");
    out.WriteBuffer(&length, sizeof length);
    part = 3;
    Verbose(u"Bestand " + name + u" schrijven");
    in->SetPosition(0);
    CopyMember(*in, out, length);
  } catch (const std::exception& e) {
    Diag::SendException(kParts[part].label, e);
    return PackFailure(Tr(kParts[part].message) + name, e);
  }
  return true;
}

namespace {

// Members from this size on are copied beside the reading of the container.
constexpr uint32_t kCopyAside = 4u << 20;

void FailedMember(const std::exception& e, const UnicodeString& name) {
  Diag::SendException(u"TDlgSave::UnPack (3)", e);
  FrmLog->Write(u"Stamboombestand openen: [FOUT] Kan bestand [" + name + u"] niet wegschrijven");
}

// A member's bytes from the container's current position into its new file, which is then closed
// read-only; false (logged) when they cannot be copied.
bool WriteMember(TFileStream& from, TSyncFileStream& file, uint32_t length, const UnicodeString& name) {
  try {
    // Copied inside the kernel: no pass through a buffer of the process.
    if (length > 0) file.CopyFromFile(from, length);
    file.MakeReadOnly();
    file.Close();
    return true;
  } catch (const std::exception& e) {
    FailedMember(e, name);
    return false;
  }
}

}  // namespace

bool StamboomPacker::UnPack() {
  const UnicodeString& container = first_;
  const UnicodeString& target = third_;
  Verbose(container + u" uitpakken");
  std::unique_ptr<TFileStream> in;
  try {
    in = std::make_unique<TFileStream>(container, fmOpenRead | fmShareDenyWrite);
  } catch (const std::exception& e) {
    Diag::SendException(u"TDlgSave::UnPack (1)", e);
    return false;
  }
  if (progress_) progress_->SetRange(kTreeMembers + 1, 0);

  Verbose(u"Stamboomrecord lezen");
  StamboomRecord record;
  in->Read(&record, sizeof record);
  record.Modified = 0;
  record_ = record;
  Step();

  const bool wide = IsWideNames(record_);
  const int64_t end = in->Size();
  FolderHandle folder;
  // A member written twice would silently overwrite the first one's file.
  std::set<UnicodeString> unpacked;
  std::vector<std::future<bool>> copies;
  bool result = true;
  for (;;) {
    uint32_t nameLength = 0;
    const int64_t got = in->Read(&nameLength, sizeof nameLength);
    if (got == 0) break;
    UnicodeString name;
    uint32_t length = 0;
    bool fits = false;
    std::unique_ptr<TSyncFileStream> out;
    try {
      // A cut length field ends the unpacking here, so that the caller still cleans up.
      if (got != sizeof nameLength) throw EReadError(u"Leesfout");
      Verbose(u"Lengte bestandsnaam uitgepakt (" + UnicodeNumber(nameLength) + u")");
      if (nameLength == 0 || nameLength > StamboomContainer::kMaxNameLength) {
        throw EReadError(u"Ongeldige lengte bestandsnaam (" + UnicodeNumber(nameLength) + u")");
      }
      UnicodeString stored;
      if (!ReadName(*in, nameLength, wide, stored)) throw EReadError(u"Leesfout");
      name = stored;
      Verbose(u"Bestandsnaam uitgepakt (" + stored + u")");
      name = StamboomContainer::FileNameOf(stored, second_);
      Verbose(u"Bestandsnaam bepaald (" + name + u")");
      if (!ReadWord(*in, length)) throw EReadError(u"Leesfout");
      Verbose(u"Lengte bestand uitgepakt (" + UnicodeNumber(length) + u")");
      if (!IsSafeMemberFileName(name)) throw EFCreateError(u"Geen gewone bestandsnaam: " + name);
      if (!unpacked.insert(name.LowerCase()).second) {
        throw EFCreateError(u"Bestand staat dubbel in de stamboom: " + name);
      }
      if (!folder.IsOpen() && !folder.Open(target)) throw EFCreateError(FileSystem::LastErrorText());
      // A length past the end of the container is refused before anything is made.
      fits = int64_t(length) <= end - in->Position();
      if (fits) {
        out = std::make_unique<TSyncFileStream>(folder, name);
        Verbose(u"Bestand " + target + name + u" gemaakt");
      }
    } catch (const std::exception& e) {
      Diag::SendException(u"TDlgSave::UnPack (2)", e);
      FrmLog->Write(u"Stamboombestand openen: [FOUT] Kan bestand [" + name + u"] niet aanmaken");
      result = false;
      break;
    }
    if (fits && length >= kCopyAside) {
      // A large member is copied on a thread of its own, from a stream of its own, while the next
      // members are read; the unpacking waits for all of them before it answers.
      copies.push_back(std::async(std::launch::async | std::launch::deferred,
                                  [&container, offset = in->Position(), length, name, file = std::move(out)] {
                                    try {
                                      TFileStream from(container, fmOpenRead | fmShareDenyWrite);
                                      from.Seek(offset, soBeginning);
                                      return WriteMember(from, *file, length, name);
                                    } catch (const std::exception& e) {
                                      FailedMember(e, name);
                                      return false;
                                    }
                                  }));
      in->Seek(length, soCurrent);
      continue;
    }
    if (!fits) {
      FailedMember(EReadError(u"Leesfout"), name);
      result = false;
      break;
    }
    if (!WriteMember(*in, *out, length, name)) {
      result = false;
      break;
    }
    Verbose(u"Bestand " + name + u" uitgepakt");
    Step();
  }
  for (auto& copy : copies) {
    result = copy.get() && result;
    Step();
  }
  Verbose(result ? u"Stamboom uitgepakt" : u"Stamboom niet correct uitgepakt");
  return result;
}

// --- The entry functions --------------------------------------------------------------------------

namespace {

// The save window of one run: the caller's progress, else a progress window of its own (none in a
// program without windows), shown for the run and destroyed after it.
class SaveWindow {
 public:
  explicit SaveWindow(IProgress* given) : own_(given ? nullptr : CreateProgressWindow()) {
    progress_ = given ? given : own_.get();
    if (!own_) return;
    own_->SetText(Tr(u"Bestand"));
    own_->Show();
  }
  ~SaveWindow() {
    if (own_) own_->Hide();
  }
  IProgress* get() const { return progress_; }

 private:
  std::unique_ptr<IProgress> own_;
  IProgress* progress_;
};

}  // namespace

bool PackStamboomFile(Stamboom& tree, const UnicodeString& workFolder, const UnicodeString& baseName,
                      const UnicodeString& containerPath, IProgress* progress) {
  const SaveWindow window(progress);
  StamboomPacker packer(tree.GetStamboomRecord(), workFolder, baseName, containerPath, StamboomPacker::Direction::Pack,
                        window.get());
  packer.SetPersonCount(tree.Personen().GetPersonCount());
  return packer.Run();
}

bool UnpackStamboomFile(Stamboom& tree, const UnicodeString& containerPath, const UnicodeString& baseName,
                        const UnicodeString& targetFolder, IProgress* progress) {
  const SaveWindow window(progress);
  StamboomPacker packer(tree.GetStamboomRecord(), containerPath, baseName, targetFolder,
                        StamboomPacker::Direction::UnPack, window.get());
  packer.SetExtension(tree.GetExtensie());
  return packer.Run();
}
